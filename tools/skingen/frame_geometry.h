#pragma once
// Sizes shared between the main window's frame, its pages and the device pictures.

#include <QRect>
#include <QSize>

namespace skingen::geometry {

inline constexpr QSize MainWindow{900, 600};
inline constexpr int HeaderHeight = 56;
inline constexpr int SidebarWidth = 196;

// Where the five page skins lie; every page picture has exactly this size.
inline constexpr QRect PagePosition{206, 64, 680, 472};
inline constexpr QSize Page = PagePosition.size();

// Device pictures: the program copies them unscaled into elements of these sizes.
inline constexpr QSize MousePicture{176, 112};
inline constexpr QSize WebPicture{200, 32};
inline constexpr QSize HintPicture{260, 32};

// Size of the slider thumbs (arrow pictures).
inline constexpr QSize ThumbFlat{16, 20};

}  // namespace skingen::geometry

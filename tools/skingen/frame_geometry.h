#pragma once
// Sizes shared between the main window's frame, its pages and the device pictures.

#include <QRect>
#include <QSize>

namespace skingen::geometry {

inline constexpr QSize kMainWindow{900, 600};
inline constexpr int kHeaderHeight = 56;
inline constexpr int kSidebarWidth = 196;

// Where the five page skins lie; every page picture has exactly this size.
inline constexpr QRect kPagePosition{206, 64, 680, 472};
inline constexpr QSize kPage = kPagePosition.size();

// Device pictures: the program copies them unscaled into elements of these sizes.
inline constexpr QSize kMousePicture{176, 112};
inline constexpr QSize kWebPicture{200, 32};
inline constexpr QSize kHintPicture{260, 32};

// Size of the slider thumbs (arrow pictures).
inline constexpr QSize kThumbFlat{16, 20};

}  // namespace skingen::geometry

#pragma once
// The one visual language of every skin: colours, fonts and corner radii.

#include <QColor>
#include <QFont>

namespace skingen::theme {

// Surfaces, from the window behind everything to raised controls.
inline const QColor kWindow{20, 23, 28};
inline const QColor kHeader{24, 28, 34};
inline const QColor kSidebar{23, 26, 32};
inline const QColor kCard{29, 33, 40};
inline const QColor kCardBorder{44, 50, 60};
inline const QColor kRaised{38, 44, 53};
inline const QColor kRaisedHover{48, 56, 67};
inline const QColor kRaisedDown{27, 32, 39};
inline const QColor kField{16, 19, 23};
inline const QColor kFieldBorder{56, 64, 76};
inline const QColor kOutline{62, 70, 82};

// Text.
inline const QColor kText{232, 236, 241};
inline const QColor kTextSecondary{151, 161, 174};
inline const QColor kTextMuted{96, 104, 115};
inline const QColor kDisabledText{78, 85, 95};
inline const QColor kDisabledFill{31, 35, 42};

// The accent; the program draws hover captions in it as well.
inline const QColor kAccent{28, 168, 204};
inline const QColor kAccentHover{58, 190, 224};
inline const QColor kAccentDown{18, 124, 152};
inline const QColor kAccentSoft{22, 62, 76};
inline const QColor kAccentSoftHover{26, 74, 90};

inline const QColor kDanger{224, 86, 91};
inline const QColor kDangerDown{176, 58, 64};
inline const QColor kWarning{236, 178, 64};

// Swatches are white where the program paints the chosen colour.
inline const QColor kSwatchWhite{255, 255, 255};

inline constexpr int kWindowRadius = 14;
inline constexpr int kCardRadius = 10;
inline constexpr int kControlRadius = 6;

inline const QString kFontFamily = QStringLiteral("Liberation Sans");

// A font of the theme at a pixel size (pictures are drawn at 100 %, one pixel per pixel).
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

// Pixel size of a caption the program draws at `pointSize` on a 96 dpi screen.
int pixelsOfPoints(int pointSize);

// `a` blended towards `b` by `t` (0..1).
QColor mix(const QColor& a, const QColor& b, double t);

}  // namespace skingen::theme

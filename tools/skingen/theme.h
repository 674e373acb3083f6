#pragma once
// The one visual language of every skin: colours, fonts and corner radii.

#include <QColor>
#include <QFont>

namespace skingen::theme {

// Surfaces, from the window behind everything to raised controls.
inline const QColor Window{20, 23, 28};
inline const QColor Header{24, 28, 34};
inline const QColor Sidebar{23, 26, 32};
inline const QColor Card{29, 33, 40};
inline const QColor CardBorder{44, 50, 60};
inline const QColor Raised{38, 44, 53};
inline const QColor RaisedHover{48, 56, 67};
inline const QColor RaisedDown{27, 32, 39};
inline const QColor Field{16, 19, 23};
inline const QColor FieldBorder{56, 64, 76};
inline const QColor Outline{62, 70, 82};

// Text.
inline const QColor Text{232, 236, 241};
inline const QColor TextSecondary{151, 161, 174};
inline const QColor TextMuted{96, 104, 115};
inline const QColor DisabledText{78, 85, 95};
inline const QColor DisabledFill{31, 35, 42};

// The accent; the program draws hover captions in it as well.
inline const QColor Accent{28, 168, 204};
inline const QColor AccentHover{58, 190, 224};
inline const QColor AccentDown{18, 124, 152};
inline const QColor AccentSoft{22, 62, 76};
inline const QColor AccentSoftHover{26, 74, 90};

inline const QColor Danger{224, 86, 91};
inline const QColor DangerDown{176, 58, 64};
inline const QColor Warning{236, 178, 64};

// Swatches are white where the program paints the chosen colour.
inline const QColor SwatchWhite{255, 255, 255};

inline constexpr int WindowRadius = 14;
inline constexpr int CardRadius = 10;
inline constexpr int ControlRadius = 6;

inline const QString FontFamily = QStringLiteral("Liberation Sans");

// A font of the theme at a pixel size (pictures are drawn at 100 %, one pixel per pixel).
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

// Pixel size of a caption the program draws at `pointSize` on a 96 dpi screen.
int pixelsOfPoints(int pointSize);

// `a` blended towards `b` by `t` (0..1).
QColor mix(const QColor& a, const QColor& b, double t);

}  // namespace skingen::theme

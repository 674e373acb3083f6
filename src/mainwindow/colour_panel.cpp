/*
 * Two Qt widgets share one HSV colour that ColourPanel holds: the panel draws hue across and
 * saturation down at that colour's brightness, and the bar draws brightness at its hue and
 * saturation. A click or drag on either widget turns the pointer position into components through
 * ComponentAt, stores them with setHsv, which repaints both widgets, and then reports the RGB
 * colour through the panel's callback. ColourPicker wraps the pair for the page. Its callback adds
 * the page the pair was placed on and drops picks while no page is placed, and MoveTo sets the
 * colour without reporting it.
 */
#include "mainwindow/colour_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/place_control.h"
#include "ui/skin_names.h"

namespace korvane {

namespace names = skin_names;

namespace {

constexpr std::string_view PanelPlace = names::ColourPicker[1];
constexpr std::string_view BarPlace = names::ColourPicker[2];
constexpr int MaxHue = 359;
constexpr int MaxLevel = 255;
constexpr int CrossArm = 5;  // from the centre to the end of each arm
constexpr int CrossGap = 2;  // the centre stays clear so the colour under it shows
constexpr int ArrowWidth = 5;

// The position along `length` pixels for a component of 0 to `max`, and back; `max` sits at
// the start of the axis.
int PixelOf(int component, int max, int length) {
    // An axis of one pixel or none puts every component at 0. Otherwise, with max 359 over 360
    // pixels, hue 359 lands on pixel 0 and hue 0 on pixel 359.
    if (length <= 1) return 0;
    return static_cast<int>(std::lround(static_cast<double>(max - component) * (length - 1) / max));
}

int ComponentAt(int pixel, int max, int length) {
    if (length <= 1) return max;
    // An axis of one pixel or none would divide by zero below, so it gives max. Clamping keeps a
    // drag past either end on the end value: with max 255 over 256 pixels, pixel 0 gives 255,
    // pixel 255 gives 0, and pixel 300 is taken as 255 and gives 0.
    const int clamped = std::clamp(pixel, 0, length - 1);
    return max - static_cast<int>(std::lround(static_cast<double>(clamped) * max / (length - 1)));
}

TColor ColourOf(const HsvColour& hsv) {
    const QColor c = QColor::fromHsv(hsv.hue, hsv.saturation, hsv.value);
    return RgbColour(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue()));
}

}  // namespace

ColourPanel::ColourPanel(QWidget* parent, std::function<void(TColor)> picked)
    : QWidget(parent), picked_(std::move(picked)) {
    setObjectName(QStringLiteral("ColourPanel"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TColor ColourPanel::colour() const {
    return ColourOf(hsv_);
}

void ColourPanel::setHsv(HsvColour hsv) {
    hsv_ = hsv;
    // The bar draws its strip from the panel's hue and saturation, so it has to repaint too; bar_
    // is set by the bar's constructor.
    update();
    if (bar_) bar_->update();
}

QRect ColourPanel::Plane() const {
    // The inset leaves room for the cross's arms when the marked colour sits on the edge of the
    // plane.
    return rect().adjusted(CrossArm, CrossArm, -CrossArm, -CrossArm);
}

void ColourPanel::resizeEvent(QResizeEvent* event) {
    // The value is never -1, so the next paint rebuilds the image at the new size.
    planeValue_ = -1;
    QWidget::resizeEvent(event);
}

void ColourPanel::paintEvent(QPaintEvent*) {
    const QRect plane = Plane();
    if (planeValue_ != hsv_.value && plane.isValid()) {
        plane_ = QImage(plane.size(), QImage::Format_RGB32);
        for (int y = 0; y < plane.height(); ++y) {
            // The top row is full saturation and the leftmost column is hue 359.
            const int saturation = ComponentAt(y, MaxLevel, plane.height());
            auto* row = reinterpret_cast<QRgb*>(plane_.scanLine(y));
            for (int x = 0; x < plane.width(); ++x) {
                const int hue = ComponentAt(x, MaxHue, plane.width());
                row[x] = QColor::fromHsv(hue, saturation, hsv_.value).rgb();
            }
        }
        planeValue_ = hsv_.value;
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!plane.isValid()) return;
    painter.drawImage(plane.topLeft(), plane_);
    const int x = plane.left() + PixelOf(hsv_.hue, MaxHue, plane.width());
    const int y = plane.top() + PixelOf(hsv_.saturation, MaxLevel, plane.height());
    painter.setPen(Qt::white);
    painter.drawLine(x - CrossArm, y, x - CrossGap, y);
    painter.drawLine(x + CrossGap, y, x + CrossArm, y);
    painter.drawLine(x, y - CrossArm, x, y - CrossGap);
    painter.drawLine(x, y + CrossGap, x, y + CrossArm);
}

void ColourPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Pick(event->position().toPoint());
}

void ColourPanel::mouseMoveEvent(QMouseEvent* event) {
    // Move events carry no button of their own, so the held buttons are checked instead.
    if (event->buttons() & Qt::LeftButton) Pick(event->position().toPoint());
}

void ColourPanel::Pick(QPoint at) {
    const QRect plane = Plane();
    // Only hue and saturation come from the point, while brightness stays as the bar set it; a
    // point in the margin clamps to the edge of the plane.
    HsvColour hsv = hsv_;
    hsv.hue = ComponentAt(at.x() - plane.left(), MaxHue, plane.width());
    hsv.saturation = ComponentAt(at.y() - plane.top(), MaxLevel, plane.height());
    setHsv(hsv);
    if (picked_) picked_(colour());
}

void ColourPanel::PickValue(int value) {
    HsvColour hsv = hsv_;
    hsv.value = std::clamp(value, 0, MaxLevel);
    setHsv(hsv);
    if (picked_) picked_(colour());
}

ColourTrackBar::ColourTrackBar(QWidget* parent, ColourPanel& panel)
    : QWidget(parent), panel_(panel) {
    setObjectName(QStringLiteral("ColourTrackBar"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Registers with the panel so that setHsv repaints this bar as well.
    panel_.setBar(this);
}

QRect ColourTrackBar::Track() const {
    // The arrow stands beside the track and may reach past its ends.
    return QRect(0, ArrowWidth, width() - ArrowWidth - 1, height() - 2 * ArrowWidth);
}

void ColourTrackBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRect track = Track();
    if (!track.isValid()) return;
    HsvColour hsv = panel_.hsv();
    for (int y = 0; y < track.height(); ++y) {
        // Each row shows the panel's hue and saturation at one brightness, from 255 at the top
        // down to 0 at the bottom.
        hsv.value = ComponentAt(y, MaxLevel, track.height());
        const TColor c = ColourOf(hsv);
        painter.setPen(QColor(RedOf(c), GreenOf(c), BlueOf(c)));
        painter.drawLine(track.left(), track.top() + y, track.right(), track.top() + y);
    }
    const int y = track.top() + PixelOf(panel_.hsv().value, MaxLevel, track.height());
    // The tip stands two pixels right of the track and points at it, with the triangle reaching
    // ArrowWidth - 1 pixels above and below the marked row.
    const int tip = track.right() + 2;
    const QPoint arrow[] = {{tip, y},
                            {tip + ArrowWidth - 1, y - ArrowWidth + 1},
                            {tip + ArrowWidth - 1, y + ArrowWidth - 1}};
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow, 3);
}

void ColourTrackBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Pick(event->position().toPoint().y());
}

void ColourTrackBar::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) Pick(event->position().toPoint().y());
}

void ColourTrackBar::Pick(int y) {
    const QRect track = Track();
    panel_.PickValue(ComponentAt(y - track.top(), MaxLevel, track.height()));
}

ColourPicker::ColourPicker(QWidget* parent, Picked picked)
    : panel_(new ColourPanel(parent,
                             [this, picked = std::move(picked)](TColor colour) {
                                 // A pick that arrives before Place or after Withdraw finds no
                                 // page and is dropped.
                                 if (placedOn_ && picked) picked(*placedOn_, colour);
                             })),
      bar_(new ColourTrackBar(parent, *panel_)) {
    panel_->hide();
    bar_->hide();
}

void ColourPicker::Place(TSkin& page) {
    placedOn_ = &page;
    PlaceControlSampled(&page, PanelPlace, panel_, 0, 0);
    PlaceControlSampled(&page, BarPlace, bar_, 0, 0);
}

void ColourPicker::Withdraw() {
    placedOn_ = nullptr;
    panel_->hide();
    bar_->hide();
}

void ColourPicker::MoveTo(TColor colour) {
    int hue = 0, saturation = 0, value = 0;
    // getHsv gives hue -1 for a grey. For example, 128,128,128 becomes hue -1, saturation 0 and
    // value 128, so the cross keeps its hue and drops to zero saturation. Black also keeps the old
    // saturation.
    QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)).getHsv(&hue, &saturation, &value);
    // Grey has no hue, and black no saturation either: the cross keeps what it cannot tell.
    const HsvColour old = panel_->hsv();
    if (hue < 0) hue = old.hue;
    if (value == 0) saturation = old.saturation;
    // setHsv reports nothing, so moving to the profile's colour does not count as a pick.
    panel_->setHsv({hue, saturation, value});
}

}  // namespace korvane

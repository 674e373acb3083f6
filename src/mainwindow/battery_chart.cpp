/*
 * A Qt widget that draws the battery chart and names itself to screen readers by the chart's text.
 * It keeps the current BatteryChartData, and setData recomputes the text and asks for a repaint
 * only when the data really changed. Each paint asks LayOutBatteryChart for fresh geometry at the
 * widget's current size and font height. It then draws the text line, the scale hairlines, the
 * filled level line and the dashed estimate, in that order. Shown lays the widget over the page
 * element and then puts its own accessible name back.
 */
#include "mainwindow/battery_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "platform/core/qt_text.h"
#include "ui/place_control.h"
#include "ui/skin_names.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace names = skin_names;

BatteryChart::BatteryChart(QWidget* parent, const BatterySettings& settings, Language language)
    : QWidget(parent), settings_(settings), language_(language) {
    // Default data has no percent, so the accessible name starts as the no-reading words before
    // the first setData.
    text_ = ToQString(BatteryChartText(language_, data_));
    setAccessibleName(text_);
    hide();
}

void BatteryChart::setData(BatteryChartData data) {
    // Data is compared field by field, nowMs included, so a new time alone counts as a change and
    // triggers a repaint.
    if (data == data_) return;
    data_ = std::move(data);
    text_ = ToQString(BatteryChartText(language_, data_));
    setAccessibleName(text_);
    update();
}

void BatteryChart::Shown(TSkin& page) {
    // Placing names the control after the element; the chart reads as its text instead.
    PlaceControl(&page, names::BatteryChart, this, -1, -1);
    setAccessibleName(text_);
}

void BatteryChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    // Computed on every paint from width(), height() and the font's line height, so a resize or
    // font change needs no extra step.
    const BatteryChartLayout layout =
        LayOutBatteryChart(settings_, data_, width(), height(), metrics.height());

    const QRectF textBox(BatteryChartPadding, BatteryChartPadding,
                         width() - 2 * BatteryChartPadding, metrics.height());
    p.setPen(ToQColor(TextColour));
    // The text is cut with an ellipsis on the right to fit between the paddings.
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(text_, Qt::ElideRight, textBox.width()));

    // The scale: full and empty, a hairline at each day before now, the low mark.
    p.setPen(QPen(ToQColor(HairlineColour), 1));
    p.drawLine(QPointF(layout.left, layout.top), QPointF(layout.right, layout.top));
    p.drawLine(QPointF(layout.left, layout.bottom), QPointF(layout.right, layout.bottom));
    p.setPen(QPen(ToQColor(HairlineColour), 1, Qt::DotLine));
    for (const double x : layout.dayLines) {
        p.drawLine(QPointF(x, layout.top), QPointF(x, layout.bottom));
    }
    QColor low = ToQColor(WarningColour);
    // Alpha 160 of 255 keeps the low mark visible but lighter than the warning dot.
    low.setAlpha(160);
    p.setPen(QPen(low, 1));
    p.drawLine(QPointF(layout.left, layout.lowMarkY), QPointF(layout.right, layout.lowMarkY));

    if (!layout.levels.empty()) {
        QPainterPath line(QPointF(layout.levels.front().x, layout.levels.front().y));
        for (const ChartPoint& point : layout.levels) line.lineTo(point.x, point.y);
        // The area copies the line and closes it down to the bottom at both ends, so the fill lies
        // under the level line. The fill is drawn before the stroke so the line stays on top.
        QPainterPath area = line;
        area.lineTo(layout.levels.back().x, layout.bottom);
        area.lineTo(layout.levels.front().x, layout.bottom);
        QColor fill = ToQColor(AccentColour);
        fill.setAlpha(48);
        p.fillPath(area, fill);
        p.setPen(QPen(ToQColor(AccentColour), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
    }
    if (layout.estimateLine) {
        const auto& [from, to] = *layout.estimateLine;
        p.setPen(QPen(ToQColor(SecondaryTextColour), 1.5, Qt::DashLine, Qt::RoundCap));
        p.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(WarningColour));
        // A dot of radius 2.5 marks where the estimate line ends, at the low mark, at empty, or at
        // the right edge when cut there.
        p.drawEllipse(QPointF(to.x, to.y), 2.5, 2.5);
    }
}

}  // namespace korvane

#include "platform/window/qt_text_renderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "platform/core/qt_text.h"
#include "platform/window/font_units.h"

namespace korvane {

namespace {

QFont MakeFont(std::string_view face, const TSkinFont& look, unsigned flags) {
    QFont font(QString::fromUtf8(face.data(), qsizetype(face.size())));
    font.setPixelSize((flags & text_flags::PixelSize) != 0 ? std::clamp(look.Size, 1, 1000)
                                                           : PointsToPixels(look.Size));
    if ((flags & text_flags::Capitals) != 0) {
        font.setCapitalization(QFont::AllUppercase);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    }
    font.setBold((look.Style & FontBold) != 0);
    font.setItalic((look.Style & FontItalic) != 0);
    font.setUnderline((look.Style & FontUnderline) != 0);
    font.setStrikeOut((look.Style & FontStrikeOut) != 0);
    return font;
}

struct Line {
    QString text;
    int width = 0;
};

// The text as it fits the width: whole where Measure says it fits (Qt's eliding alone may cut
// a text whose rounded width equals the box), otherwise ending in an ellipsis.
QString FitToWidth(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// Word-wrapped lines of a block; CR LF, LF and CR end a line, as they do for DrawText. With
// EndEllipsis no word runs out of the box: a line wider than the box, and the last line the
// box has room for when more follow, end in an ellipsis.
std::vector<Line> WrapLines(QString text, const QFont& font, const QSize& box, unsigned flags) {
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const bool ellipsis = (flags & text_flags::EndEllipsis) != 0;
    QTextLayout layout(text, font);
    layout.setTextOption(QTextOption(Qt::AlignLeft));
    const QFontMetrics metrics(font);
    const int room = std::max(1, box.height() / std::max(1, metrics.height()));
    const int width = std::max(box.width(), 1);
    std::vector<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const bool last = ellipsis && int(lines.size()) + 1 == room;
        QString shown = text.mid(line.textStart(), last ? -1 : line.textLength());
        if (last) shown.replace(QChar::LineSeparator, QLatin1Char(' '));
        shown = shown.trimmed();
        if (ellipsis) shown = FitToWidth(metrics, shown, width);
        lines.push_back({shown, ellipsis ? metrics.horizontalAdvance(shown)
                                         : int(line.naturalTextWidth() + 0.5)});
        if (last) break;
    }
    layout.endLayout();
    return lines;
}

Qt::Alignment Horizontal(unsigned flags) {
    if ((flags & text_flags::Center) != 0) return Qt::AlignHCenter;
    if ((flags & text_flags::Right) != 0) return Qt::AlignRight;
    return Qt::AlignLeft;
}

}  // namespace

TextSize QtTextRenderer::Measure(std::u16string_view text, const TRect& box,
                                 std::string_view fontName, const TSkinFont& look, unsigned flags) {
    const QFont font = MakeFont(fontName, look, flags);
    const QFontMetrics metrics(font);
    const QString string = ToQString(text);
    if ((flags & text_flags::SingleLine) != 0) {
        return {metrics.horizontalAdvance(string), metrics.height()};
    }
    const auto lines = WrapLines(string, font, QSize(box.Width(), box.Height()), flags);
    int width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width, int(lines.size()) * metrics.height()};
}

void QtTextRenderer::Draw(Raster& target, std::int32_t scale, std::u16string_view text,
                          const TRect& box, std::string_view fontName, const TSkinFont& look,
                          unsigned flags) {
    if (target.Empty() || text.empty() || !box.HasArea() || scale < 1) return;
    QImage view(target.Data(), target.Width(), target.Height(), target.Stride(),
                QImage::Format_BGR888);
    // The painter works in logical pixels and draws the glyphs at the raster's resolution.
    view.setDevicePixelRatio(scale);
    QPainter painter(&view);
    const QFont font = MakeFont(fontName, look, flags);
    painter.setFont(font);
    painter.setPen(QColor(RedOf(look.Color), GreenOf(look.Color), BlueOf(look.Color)));
    const QRect rect(box.Left, box.Top, box.Width(), box.Height());
    painter.setClipRect(rect);
    const QFontMetrics metrics(font);
    const QString string = ToQString(text);
    if ((flags & text_flags::SingleLine) != 0) {
        const QString shown = (flags & text_flags::EndEllipsis) != 0
                                  ? FitToWidth(metrics, string, rect.width())
                                  : string;
        const Qt::Alignment vertical =
            (flags & text_flags::VCenter) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
        painter.drawText(rect, int(Horizontal(flags) | vertical) | Qt::TextSingleLine, shown);
        return;
    }
    // A wrapped block starts at the box's top; the caller centres it by moving the box.
    int top = rect.top();
    for (const Line& line : WrapLines(string, font, rect.size(), flags)) {
        painter.drawText(QRect(rect.left(), top, rect.width(), metrics.height()),
                         int(Horizontal(flags) | Qt::AlignTop) | Qt::TextSingleLine, line.text);
        top += metrics.height();
    }
}

}  // namespace korvane

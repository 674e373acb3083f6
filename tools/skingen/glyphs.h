#pragma once
// Line-art icons drawn into a square box, in one stroke colour.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace skingen {

enum class Glyph {
    Minimise,
    Close,
    Globe,
    Plus,
    Folder,
    Disk,
    Pencil,
    Reset,
    Mouse,
    Gauge,
    Keyboard,
    Palette,
    Help,
    Check,
    ChevronDown,
    Record,
    Stop,
    Import,
    Export,
    Trash,
    Bulb,
    Info,
    Warning,
    Question,
    Link,
};

void drawGlyph(QPainter& p, Glyph g, const QRectF& box, const QColor& colour);

}  // namespace skingen

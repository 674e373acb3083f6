#pragma once
// The product's mark and word mark.

#include <QPainter>
#include <QPoint>

namespace skingen::brand {

// The mark: a rounded square of `size` pixels with the stylised K.
void mark(QPainter& p, QPoint topLeft, int size);

// Mark and word mark "KORVANE", `height` pixels high.
void logo(QPainter& p, QPoint topLeft, int height);

}  // namespace skingen::brand

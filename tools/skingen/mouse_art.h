#pragma once
// Top views of the two device types: the body, the seven buttons and where the button page
// joins each button to its captions.

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "device.h"

namespace skingen {

struct MouseButtonArt {
    QPainterPath shape;  // the physical button, in the body's coordinates
    QPointF marker;      // where its number sits on the body
    bool leftSide;       // its caption lies left of the mouse
    int calloutY;        // centre row of its caption, in the body's coordinates
};

struct MouseArt {
    QSizeF size;  // bounding box of the body
    QPainterPath body;
    QPainterPath seams;  // lines between the shell's parts
    QPainterPath light;  // the lit part of the shell
    std::array<MouseButtonArt, 7> buttons;
};

const MouseArt& mouseArt(Device device);

// Draws the body at `origin` (top-left of its bounding box) in the current transformation.
void drawMouse(QPainter& p, const MouseArt& art, QPointF origin);

// Draws the numbered markers of the seven buttons.
void drawMarkers(QPainter& p, const MouseArt& art, QPointF origin);

}  // namespace skingen

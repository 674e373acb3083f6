#pragma once
// Turns a skin's table into its four state pictures and its window mask.

#include <QImage>
#include <array>

#include "skin_spec.h"

namespace skingen {

struct SkinPictures {
    std::array<QImage, 4> states;  // indexed like States
    QImage mask;                   // white outside the window, black inside
};

// Renders every state picture. Throws std::runtime_error when a look paints outside its
// element differently from state to state, which the program could never show.
SkinPictures renderSkin(const SkinSpec& spec);

// White outside a rounded rectangle of the theme's window radius (`rounded`), else all black.
QImage windowMask(QSize size, bool rounded);

}  // namespace skingen

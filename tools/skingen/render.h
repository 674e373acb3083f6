#pragma once
// Turns a skin's table into its four state pictures and its window mask.

#include <QImage>
#include <array>
#include <vector>

#include "paint.h"
#include "skin_spec.h"

namespace skingen {

// A text left to the program, with the state pictures it belongs to (bit i: States[i]).
struct StateText {
    paint::LeftText text;
    unsigned states = 0;
};

struct SkinPictures {
    std::array<QImage, 4> states;  // indexed like States
    QImage mask;                   // white outside the window, black inside
    std::vector<StateText> texts;  // the texts the pictures leave to the program
};

// Paints the texts in English into the picture of the state, as the program would.
void paintTexts(QImage& picture, const std::vector<StateText>& texts, std::size_t state);

// Renders every state picture at `scale` (1 or 2) pixels per logical pixel, with the device
// pixel ratio set to it; the mask and the texts stay logical. Throws std::runtime_error when a
// look paints outside its element differently from state to state, which the program could
// never show.
SkinPictures renderSkin(const SkinSpec& spec, int scale);

// White outside a rounded rectangle of the theme's window radius (`rounded`), else all black.
QImage windowMask(QSize size, bool rounded);

}  // namespace skingen

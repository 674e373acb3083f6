#pragma once
// The eight arrow pictures the skins use as slider thumbs.

#include <QImage>
#include <string>
#include <utility>
#include <vector>

namespace skingen {

// The pictures with their file names, in the order of the skins' arrow slots: up, up
// disabled, down, down disabled, left, left disabled, right, right disabled, drawn at `scale`
// (1 or 2) pixels per logical pixel. The colour of each picture's key pixel marks every
// transparent pixel.
std::vector<std::pair<std::string, QImage>> arrowPictures(int scale);

// The key (transparent) colour: the card colour the sliders lie on, so that the thumb's
// soft edges blend into it.
QColor arrowKeyColour();

}  // namespace skingen

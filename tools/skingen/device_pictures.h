#pragma once
// The device pictures of both device types: the mouse, the model banner and a hint strip.
// The program copies them unscaled into the "MouseImage", "WebImage" and "HintImage"
// elements.

#include <QByteArray>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

namespace skingen {

// File name and picture, for "VX14_Mouse.jpg" and the five others.
std::vector<std::pair<std::string, QImage>> devicePictures();

// The JPEG file of a device picture.
QByteArray encodeJpeg(const QImage& picture);

}  // namespace skingen

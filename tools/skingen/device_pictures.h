#pragma once
// The device pictures of both device types: the mouse, the model banner and a hint strip.
// The program copies them unscaled into the "MouseImage", "WebImage" and "HintImage"
// elements.

#include <QByteArray>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "render.h"

namespace skingen {

// A device picture without words, and the texts the program draws over it.
struct DevicePicture {
    std::string file;  // "VX14_Mouse.jpg" and the five others
    QImage picture;
    std::vector<StateText> texts;
};

// Drawn at `scale` (1 or 2) pixels per logical pixel; the texts' boxes are logical.
std::vector<DevicePicture> devicePictures(int scale);

// The JPEG file of a device picture.
QByteArray encodeJpeg(const QImage& picture);

}  // namespace skingen

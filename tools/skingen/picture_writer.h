#pragma once
// The one place that decides how each kind of skin picture is stored.

#include <QImage>
#include <filesystem>
#include <string>

namespace skingen {

enum class PictureRole {
    State,       // a state picture (Normal, Over, Down, Disable): lossless PNG
    Mask,        // a window mask, two colours: 1-bit Windows bitmap
    KeyColours,  // a picture whose key colours must stay exact bytes: 24-bit Windows bitmap
};

// The extension, with its dot, of the files of that role.
std::string pictureExtension(PictureRole role);

// Writes the picture in its role's format. A name that does not end in the role's extension
// ("a.png", "a@2x.png" for a state picture) is refused. Throws std::runtime_error on a wrong
// name, a mask of more than two colours or a file that cannot be written.
void writePicture(const std::filesystem::path& path, const QImage& image, PictureRole role);

}  // namespace skingen

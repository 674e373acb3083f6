/*
 * Writes skin pictures to disk in the format fixed by their role: state pictures as PNG, masks
 * through the 1-bit bitmap writer and key-colour pictures through the 24-bit one. writePicture
 * first checks that the path's extension matches the role's, so a file's name always tells its
 * format.
 */
#include "picture_writer.h"

#include <QBuffer>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "bmp_writer.h"
#include "byte_sink.h"

namespace skingen {

namespace {

// Lossless and small: 8-bit RGB without alpha, zlib's strongest level.
void writePng(const std::filesystem::path& path, const QImage& image) {
    // The PNG is encoded into memory first, so a failed encode throws before anything is written
    // to `path`.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, Qt maps quality 0 to the highest compression.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG", 0)) {
        throw std::runtime_error("cannot encode " + path.string());
    }
    ByteSink out;
    out.append(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    out.save(path);
}

}  // namespace

std::string pictureExtension(PictureRole role) {
    return role == PictureRole::State ? ".png" : ".bmp";
}

void writePicture(const std::filesystem::path& path, const QImage& image, PictureRole role) {
    if (path.extension().string() != pictureExtension(role)) {
        throw std::runtime_error(path.string() + " does not end in " + pictureExtension(role));
    }
    switch (role) {
        case PictureRole::State:
            writePng(path, image);
            break;
        case PictureRole::Mask:
            writeBmp1(path, image);
            break;
        case PictureRole::KeyColours:
            writeBmp24(path, image);
            break;
    }
}

}  // namespace skingen

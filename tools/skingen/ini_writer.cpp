/*
 * Writes the text files the program reads alongside the skin pictures. Each writer builds its
 * whole text in memory and passes it to save, which replaces the file. Picture names come from
 * pictureFiles, and writeSkinDescription lists them under fixed keys in the same order.
 */
#include "ini_writer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "picture_writer.h"

namespace skingen {
namespace {

// Truncates any earlier file. The stream state is checked after the write, so a failed open and a
// failed write both throw.
void save(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

std::vector<std::string> pictureFiles(const SkinSpec& spec) {
    // The four state pictures share one extension, and the mask may have another.
    const std::string state = pictureExtension(PictureRole::State);
    return {spec.stem() + "_normal" + state, spec.stem() + "_over" + state,
            spec.stem() + "_down" + state, spec.stem() + "_disable" + state,
            spec.stem() + "_mask" + pictureExtension(PictureRole::Mask)};
}

void writeSkinDescription(const std::filesystem::path& path, const SkinSpec& spec) {
    const std::vector<std::string> pictures = pictureFiles(spec);
    // Index i pairs a key with the i-th name from pictureFiles, so both lists keep the same order
    // and length.
    const char* keys[] = {"Normal", "Over", "Down", "Disable", "Mask"};
    std::string text = "[SCREEN]\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        text += std::string(keys[i]) + "=" + pictures[i] + "\n";
    }
    text += "\n[BUTTONPOS]\n";
    // Buttons are numbered from 1 in element order.
    int key = 1;
    for (const Element& e : spec.elements) {
        const QRect& r = e.rect;
        text += "Button" + std::to_string(key++) + "=" + e.name + "," + std::to_string(r.x()) +
                "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
                std::to_string(r.height()) + "\n";
    }
    save(path, text);
}

std::string paintedTextsFile(const std::string& file) {
    // When the name has no dot, rfind gives npos, the whole name is kept, and ".texts" is
    // appended: "readme" gives "readme.texts".
    return file.substr(0, file.rfind('.')) + ".texts";
}

namespace {

std::string placement(int flags) {
    // Word wrap is checked first, so a wrapped text is written as a paragraph whatever its
    // alignment. AlignCenter includes AlignHCenter, so it is written as centre.
    if ((flags & Qt::TextWordWrap) != 0) {
        return "paragraph";
    }
    if ((flags & Qt::AlignHCenter) != 0) {
        return "centre";
    }
    return (flags & Qt::AlignRight) != 0 ? "right" : "left";
}

// Letters appear in the order b, u, c. DemiBold and heavier count as bold. "-" stands for no
// style, so the space-separated field is never empty.
std::string style(const QFont& f) {
    std::string s;
    if (f.weight() >= QFont::DemiBold) {
        s += 'b';
    }
    if (f.underline()) {
        s += 'u';
    }
    if (f.capitalization() == QFont::AllUppercase) {
        s += 'c';
    }
    return s.empty() ? "-" : s;
}

}  // namespace

void writePaintedTexts(const std::filesystem::path& path, const std::vector<StateText>& texts) {
    std::string out =
        "# Texts the program draws over the pictures: "
        "X Y WIDTH HEIGHT PLACEMENT SIZE STYLE RRGGBB STATES KEY\n";
    for (const StateText& t : texts) {
        const QRect& r = t.text.rect;
        std::string states;
        // Bit i of the state mask gives the i-th letter of "nodx": a mask of 0b0101 gives "nd".
        for (std::size_t i = 0; i < 4; ++i) {
            if ((t.states & (1u << i)) != 0) {
                states += "nodx"[i];
            }
        }
        char colour[8];
        // Alpha is dropped, leaving six hex digits, which fit the 8-byte buffer with its
        // terminator.
        std::snprintf(colour, sizeof colour, "%06X", t.text.colour.rgb() & 0xFFFFFFu);
        // The English text comes last on the line, so it can contain spaces without shifting the
        // other fields.
        out += std::to_string(r.x()) + " " + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + " " + std::to_string(r.height()) + " " +
               placement(t.text.flags) + " " + std::to_string(t.text.font.pixelSize()) + " " +
               style(t.text.font) + " " + colour + " " + states + " " +
               t.text.english.toStdString() + "\n";
    }
    save(path, out);
}

void writeIniSection(const std::filesystem::path& path, const std::string& section,
                     const std::vector<std::pair<std::string, std::string>>& keys) {
    std::string text = "[" + section + "]\n";
    for (const auto& [key, value] : keys) {
        text += key + "=" + value + "\n";
    }
    save(path, text);
}

}  // namespace skingen

#include "ini_writer.h"

#include <fstream>
#include <stdexcept>

namespace skingen {
namespace {

void save(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

std::vector<std::string> pictureFiles(const SkinSpec& spec) {
    return {spec.stem() + "_normal.bmp", spec.stem() + "_over.bmp", spec.stem() + "_down.bmp",
            spec.stem() + "_disable.bmp", spec.stem() + "_mask.bmp"};
}

void writeSkinDescription(const std::filesystem::path& path, const SkinSpec& spec) {
    const std::vector<std::string> pictures = pictureFiles(spec);
    const char* keys[] = {"Normal", "Over", "Down", "Disable", "Mask"};
    std::string text = "[SCREEN]\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        text += std::string(keys[i]) + "=" + pictures[i] + "\n";
    }
    text += "\n[BUTTONPOS]\n";
    int key = 1;
    for (const Element& e : spec.elements) {
        const QRect& r = e.rect;
        text += "Button" + std::to_string(key++) + "=" + e.name + "," + std::to_string(r.x()) +
                "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
                std::to_string(r.height()) + "\n";
    }
    save(path, text);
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

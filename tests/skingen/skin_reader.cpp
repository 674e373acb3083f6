#include "skin_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace skintest {
namespace {

std::string trim(const std::string& s) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), blank);
    auto end = std::find_if_not(s.rbegin(), s.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

}  // namespace

Ini::Ini(const std::filesystem::path& path) {
    std::ifstream in(path);
    exists_ = static_cast<bool>(in);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            section = trim(line.substr(1, line.size() - 2));
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            lines_.push_back({section, trim(line.substr(0, eq)), trim(line.substr(eq + 1))});
        }
    }
}

std::string Ini::value(const std::string& section, const std::string& key) const {
    for (const Line& l : lines_) {
        if (sameName(l.section, section) && sameName(l.key, key)) {
            return l.value;
        }
    }
    return {};
}

std::vector<std::string> Ini::keys(const std::string& section) const {
    std::vector<std::string> keys;
    for (const Line& l : lines_) {
        if (sameName(l.section, section)) {
            keys.push_back(l.key);
        }
    }
    return keys;
}

std::vector<ElementLine> readElements(const Ini& ini) {
    std::vector<ElementLine> elements;
    for (const std::string& key : ini.keys("BUTTONPOS")) {
        const std::string value = ini.value("BUTTONPOS", key);
        char name[260] = {};
        int f[6] = {};
        std::sscanf(value.c_str(), "%259[^,],%d,%d,%d,%d,%d,%d", name, &f[0], &f[1], &f[2], &f[3],
                    &f[4], &f[5]);
        if (name[0] != '\0' && f[2] > 0 && f[3] > 0) {
            elements.push_back({name, f[0], f[1], f[2], f[3]});
        }
    }
    return elements;
}

std::uint32_t Bitmap::rgb(int x, int row) const {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const int fileRow = height > 0 ? height - 1 - row : row;
    const std::size_t at = le(file, 10, 4) + stride * static_cast<std::size_t>(fileRow) +
                           3 * static_cast<std::size_t>(x);
    return static_cast<std::uint32_t>(file[at + 2]) << 16 |
           static_cast<std::uint32_t>(file[at + 1]) << 8 | file[at];
}

std::optional<Bitmap> readBitmap(const std::filesystem::path& path) {
    Bitmap bmp;
    bmp.file = readFile(path);
    if (bmp.file.size() < 54 || bmp.file[0] != 'B' || bmp.file[1] != 'M') {
        return std::nullopt;
    }
    bmp.width = static_cast<std::int32_t>(le(bmp.file, 18, 4));
    bmp.height = static_cast<std::int32_t>(le(bmp.file, 22, 4));
    bmp.bitsPerPixel = static_cast<int>(le(bmp.file, 28, 2));
    const std::size_t stride = (static_cast<std::size_t>(bmp.width) * 3 + 3) / 4 * 4;
    if (bmp.bitsPerPixel == 24 &&
        bmp.file.size() <
            le(bmp.file, 10, 4) + stride * static_cast<std::size_t>(std::abs(bmp.height))) {
        return std::nullopt;
    }
    return bmp;
}

std::optional<std::pair<int, int>> jpegSize(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> b = readFile(path);
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 9 < b.size() && b[at] == 0xFF) {
        const std::uint8_t marker = b[at + 1];
        const std::size_t length = static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            const int height = b[at + 5] << 8 | b[at + 6];
            const int width = b[at + 7] << 8 | b[at + 8];
            return std::pair{width, height};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<int> iconImageCount(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> b = readFile(path);
    if (b.size() < 6 || le(b, 0, 2) != 0 || le(b, 2, 2) != 1) {
        return std::nullopt;
    }
    const auto count = static_cast<int>(le(b, 4, 2));
    if (b.size() < 6 + 16 * static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    return count;
}

}  // namespace skintest

#pragma once
// A small reader of what the skin files hold, enough for the tests: ini sections with key
// order, element lines scanned like the program scans them, and the headers and pixels of
// bitmap, JPEG and icon files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace skintest {

// An ini file as ordered (section, key, value) lines; section and key names compare without
// regard to case and the first match wins.
class Ini {
public:
    explicit Ini(const std::filesystem::path& path);
    bool exists() const { return exists_; }
    std::string value(const std::string& section, const std::string& key) const;
    std::vector<std::string> keys(const std::string& section) const;

private:
    struct Line {
        std::string section, key, value;
    };
    bool exists_ = false;
    std::vector<Line> lines_;
};

struct ElementLine {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// The elements of section BUTTONPOS in file order, skipping lines that define none.
std::vector<ElementLine> readElements(const Ini& ini);

struct Bitmap {
    int width = 0;
    int height = 0;  // positive for bottom-up rows
    int bitsPerPixel = 0;
    std::vector<std::uint8_t> file;
    // Red, green, blue of a 24-bit pixel; rows counted from the top.
    std::uint32_t rgb(int x, int row) const;
};

std::optional<Bitmap> readBitmap(const std::filesystem::path& path);

// Width and height from a JPEG file's frame header.
std::optional<std::pair<int, int>> jpegSize(const std::filesystem::path& path);

// Number of images in an icon file, or nothing when the header is not an icon's.
std::optional<int> iconImageCount(const std::filesystem::path& path);

}  // namespace skintest

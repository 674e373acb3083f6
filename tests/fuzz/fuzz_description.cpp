// Fuzz target: a skin description file read into a skin that is then drawn and clicked.
// The skin folder holds small pictures so that elements sample colours and draw pixels.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "skin/skin.h"

namespace {

// A 24-bit bitmap file of w x h pixels of one grey level.
std::string GreyBmp(int w, int h, unsigned char level) {
    // Rows of a 24-bit bitmap are padded to a multiple of 4 bytes: 9 pixels take 27 bytes, stored
    // as 28; 64 pixels take 192.
    const int stride = (w * 3 + 3) / 4 * 4;
    // 54 bytes precede the pixels: a 14-byte file header and a 40-byte info header.
    const int size = 54 + stride * h;
    std::string b(std::size_t(size), '\0');
    const auto put = [&](int at, int v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[std::size_t(at + i)] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // Little-endian header fields: total size, pixel offset, info header size, width, height, one
    // plane and 24 bits per pixel.
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Pixel bytes run level plus i % 7, so a picture is not one flat value; the highest level,
    // 215, stays below 256 after adding 6.
    for (int i = 54; i < size; ++i) b[std::size_t(i)] = char(level + (i % 7));
    return b;
}

const std::string& Folder() {
    // Built once per process in a folder named by its pid; levels go 40, 65, ..., 215 across the
    // eight pictures, arrows 9x7 and the rest 64x48.
    static const std::string folder = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("korvane-fuzz-skin-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const char* pictures[] = {"normal.bmp",
                                  "over.bmp",
                                  "down.bmp",
                                  "disable.bmp",
                                  "scroll_arrow_up.bmp",
                                  "scroll_arrow_down.bmp",
                                  "scroll_arrow_left.bmp",
                                  "scroll_arrow_right.bmp"};
        int level = 40;
        for (const char* name : pictures) {
            const bool arrow = std::string(name).starts_with("scroll");
            std::ofstream(dir / name, std::ios::binary)
                << GreyBmp(arrow ? 9 : 64, arrow ? 7 : 48, static_cast<unsigned char>(level));
            level += 25;
        }
        return dir.string() + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = Folder();
    {
        // The scope closes the stream so the whole input is on disk before ReadSkin opens it.
        std::ofstream out(folder + "skin.ini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto skin = korvane::ReadSkin(folder, "skin.ini");
    if (!skin) return 0;
    // Give the elements every role in turn, then draw and click each of them.
    int role = 0;
    for (const korvane::TSkinButton& e : skin->Buttons()) {
        // role is already incremented when the arguments are read: the second element takes case 1
        // with role 2, so MakeSlider gets true, true, false.
        switch (role++ % 5) {
            case 0:
                skin->MakeSpin(e.Name, -3, 7, 2, true, u"");
                break;
            case 1:
                skin->MakeSlider(e.Name, 0, 10, 4, role % 2 == 0, role % 3 != 0, role % 4 == 0);
                break;
            case 2:
                skin->MakeCheck(e.Name, role % 3 - 1);
                break;
            case 3:
                skin->MakeSwatch(e.Name);
                break;
            default:
                skin->PaintPictures(e.Name, folder, "over.bmp", "down.bmp", "normal.bmp",
                                    "missing.bmp", role % 2 == 0);
                break;
        }
        // Reads role after the switch, so every third element without a link of its own is linked
        // to the first button.
        if (e.LinkName.empty() && role % 3 == 0)
            skin->LinkButtons(e.Name, skin->Buttons()[0].Name, true);
    }
    skin->DrawAll();
    // At most 64 elements get three MouseState calls: at the centre, 3 right and 2 up, then at the
    // centre again with the third argument false.
    for (std::size_t i = 0; i < skin->Buttons().size() && i < 64; ++i) {
        const korvane::TRect r = skin->Buttons()[i].DrawRect;
        const std::int32_t x = r.Left + r.Width() / 2;
        const std::int32_t y = r.Top + r.Height() / 2;
        skin->MouseState(x, y, true, true);
        skin->MouseState(x + 3, y - 2, true, true);
        skin->MouseState(x, y, false, true);
    }
    skin->ResetMouse();
    return 0;
}

#include "skin_fixtures.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>

#include "skin/skin_picture.h"

namespace korvane::test {

namespace {

// Writes the low byte first, as BMP header and 16-bit pixel fields store their values.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8 & 0xFF));
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// File and info headers for a picture whose palette and pixels follow directly.
std::vector<std::uint8_t> Headers(std::int32_t width, std::int32_t height, int bits,
                                  std::size_t paletteEntries, std::size_t pixelBytes) {
    std::vector<std::uint8_t> b;
    // The pixels start after the 14-byte file header, the 40-byte info header and four bytes for
    // each palette entry; with no palette that is 54.
    const std::uint32_t offBits = 14 + 40 + std::uint32_t(paletteEntries) * 4;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offBits + std::uint32_t(pixelBytes));
    Put32(b, 0);
    Put32(b, offBits);
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    // From here on, the fields are bit count, compression (0, none), image size, the two
    // resolution fields, palette entries used and important colours (0).
    Put16(b, std::uint32_t(bits));
    Put32(b, 0);
    Put32(b, std::uint32_t(pixelBytes));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, std::uint32_t(paletteEntries));
    Put32(b, 0);
    return b;
}

std::size_t Stride(std::int32_t width, int bits) {
    // Rows are padded to whole 32-bit words. For example, 3 pixels at 24 bits take 72 bits, which
    // rounds up to 96 bits, giving a stride of 12 bytes.
    return std::size_t((width * bits + 31) / 32 * 4);
}

// Pixel rows, bottom row first unless top-down; `pixel` appends one pixel's bytes.
template <typename F>
void PutRows(std::vector<std::uint8_t>& b, const Raster& raster, std::size_t stride, bool topDown,
             F pixel) {
    const std::int32_t h = raster.Height();
    for (std::int32_t i = 0; i < h; ++i) {
        const std::int32_t y = topDown ? i : h - 1 - i;
        std::vector<std::uint8_t> row;
        for (std::int32_t x = 0; x < raster.Width(); ++x) pixel(row, raster.Pixel(x, y));
        // Pads the row with zeros up to the stride; the pixel bytes never exceed it for the bit
        // counts used here.
        row.resize(stride, 0);
        b.insert(b.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Raster& raster, int bits, bool topDown,
                                    std::uint8_t alpha) {
    const std::int32_t w = raster.Width();
    const std::int32_t h = raster.Height();
    const std::size_t stride = Stride(w, bits);
    // A negative height marks the rows as stored top row first, and `PutRows` writes them in that
    // order.
    auto b = Headers(w, topDown ? -h : h, bits, 0, stride * std::size_t(h));
    PutRows(b, raster, stride, topDown, [&](std::vector<std::uint8_t>& row, TColor c) {
        if (bits == 16) {
            // Keeps five bits per channel, with red at bit 10. Pure red (255) becomes 31 << 10,
            // that is 0x7C00.
            Put16(row, std::uint32_t(RedOf(c) >> 3 << 10 | GreenOf(c) >> 3 << 5 | BlueOf(c) >> 3));
            return;
        }
        // Pixel bytes go blue, green, red; 32-bit pixels add the given alpha as a fourth byte.
        row.push_back(BlueOf(c));
        row.push_back(GreenOf(c));
        row.push_back(RedOf(c));
        if (bits == 32) row.push_back(alpha);
    });
    return b;
}

std::vector<std::uint8_t> EncodeBmp565(const Raster& raster) {
    const std::size_t stride = Stride(raster.Width(), 16);
    auto b = Headers(raster.Width(), raster.Height(), 16, 3, stride * std::size_t(raster.Height()));
    // Byte 30 is the compression field (14 + 16). Byte 46 is the colours-used count that `Headers`
    // set to 3, and it is cleared because these entries are masks, not colours. The offset still
    // counts their 12 bytes.
    b[30] = 3;  // compression: bit fields, whose three masks take the colour table's place
    b[46] = 0;
    for (std::uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) Put32(b, mask);
    PutRows(b, raster, stride, false, [](std::vector<std::uint8_t>& row, TColor c) {
        // Unlike the 5-5-5 case, green keeps six bits: green 255 gives 63 << 5, and red moves up
        // to bit 11.
        Put16(row, std::uint32_t(RedOf(c) >> 3 << 11 | GreenOf(c) >> 2 << 5 | BlueOf(c) >> 3));
    });
    return b;
}

std::vector<std::uint8_t> EncodeBlankBmp(std::int32_t width, std::int32_t height) {
    // One bit per pixel with an all-zero pixel area, so every pixel takes palette entry 0.
    const std::size_t pixelBytes = Stride(width, 1) * std::size_t(height);
    auto b = Headers(width, height, 1, 2, pixelBytes);
    Put32(b, 0x000000);
    Put32(b, 0xFFFFFF);
    b.resize(b.size() + pixelBytes, 0);
    return b;
}

std::vector<std::uint8_t> EncodeIndexedBmp(std::int32_t width, std::int32_t height, int bits,
                                           const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::uint32_t>& palette) {
    const std::size_t stride = Stride(width, bits);
    auto b = Headers(width, height, bits, palette.size(), stride * std::size_t(height));
    for (std::uint32_t entry : palette) Put32(b, entry);
    for (std::int32_t i = 0; i < height; ++i) {
        const std::int32_t y = height - 1 - i;
        std::vector<std::uint8_t> row(stride, 0);
        for (std::int32_t x = 0; x < width; ++x) {
            // `indices` is read top row first, while the file rows are written bottom row first.
            const std::uint8_t index = indices[std::size_t(y * width + x)];
            const std::size_t bit = std::size_t(x * bits);
            // Packs indices from the high bits down. With 4 bits, x = 0 shifts by 4 and x = 1
            // shifts by 0, so two pixels share one byte. Each index must fit in `bits`.
            row[bit / 8] = std::uint8_t(row[bit / 8] | index << (8 - bits - int(bit % 8)));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

std::vector<std::uint8_t> EncodeJpeg(const Raster& raster, bool grayscale) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates `buffer` and grows it as it writes; `size` holds the final length after
    // `jpeg_finish_compress`.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(raster.Width());
    info.image_height = JDIMENSION(raster.Height());
    info.input_components = grayscale ? 1 : 3;
    // Raster rows are handed over as three-byte BGR pixels; grayscale instead gets a
    // one-byte-per-pixel copy of each row.
    info.in_color_space = grayscale ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> gray(std::size_t(raster.Width()));
    while (info.next_scanline < info.image_height) {
        const std::int32_t y = std::int32_t(info.next_scanline);
        JSAMPROW row = const_cast<JSAMPROW>(raster.Row(y));
        if (grayscale) {
            // Takes only the first byte of each three-byte pixel as the grey level.
            for (std::int32_t x = 0; x < raster.Width(); ++x) gray[std::size_t(x)] = row[x * 3];
            row = gray.data();
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copies the bytes out before freeing, since the buffer belongs to the caller once compression
    // has finished.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::vector<std::uint8_t> EncodePng(std::int32_t width, std::int32_t height, std::uint32_t format,
                                    const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::uint8_t>& colourMap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    // The colour map is packed as three-byte entries, so 6 bytes mean 2 entries.
    image.colormap_entries = png_uint_32(colourMap.size() / 3);
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    png_alloc_size_t size = 0;
    // A first call with no buffer only reports the size needed; any failure, here or in the second
    // call, yields an empty vector.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map) == 0) return {};
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, map) == 0) {
        return {};
    }
    // The second call stores the length it actually wrote, which may differ from the size first
    // reported.
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> EncodePng(const Raster& raster) {
    std::vector<std::uint8_t> pixels;
    for (std::int32_t y = 0; y < raster.Height(); ++y) {
        // Copies row by row so the pixels lie tightly packed, which the zero row stride passed to
        // libpng expects.
        pixels.insert(pixels.end(), raster.Row(y), raster.Row(y) + raster.Width() * 3);
    }
    return EncodePng(raster.Width(), raster.Height(), PNG_FORMAT_BGR, pixels);
}

TextSize FakeTextRenderer::Measure(std::u16string_view text, const TRect& box, std::string_view,
                                   const TSkinFont& font, unsigned flags) {
    Measured.push_back({std::u16string(text), box, font, flags});
    // Each character counts as 6 pixels and each line as 10. For example, 25 characters in a
    // 40-wide box give width 150, which needs (150 + 39) / 40 = 4 lines, so the result is {40,
    // 40}.
    const std::int32_t width = std::int32_t(text.size()) * 6;
    // Single-line text, or a box with no width, stays on one line; this also keeps the division
    // below from seeing zero.
    if ((flags & text_flags::SingleLine) != 0 || box.Width() <= 0) return {width, 10};
    const std::int32_t lines = (width + box.Width() - 1) / box.Width();
    return {std::min(width, box.Width()), lines * 10};
}

void FakeTextRenderer::Draw(Raster&, std::int32_t scale, std::u16string_view text, const TRect& box,
                            std::string_view, const TSkinFont& font, unsigned flags) {
    Drawn.push_back({std::u16string(text), box, font, flags, scale});
}

SkinImage* FakeOwner::CreateImage(TSkin&, TPoint position) {
    images.push_back(std::make_unique<FakeImage>());
    // The newest image becomes `image`, while `images` owns all of them until `DestroyImage`.
    image = images.back().get();
    image->position = position;
    return image;
}

void FakeOwner::DestroyImage(SkinImage* gone) {
    std::erase_if(images, [gone](const std::unique_ptr<FakeImage>& i) { return i.get() == gone; });
    // Clears `image` only when it was the one destroyed; an older image going leaves it as it is.
    if (image == gone) image = nullptr;
}

std::unique_ptr<Timer> FakeOwner::CreateTimer() {
    auto created = loop.CreateTimer();
    // Keeps a plain pointer so tests can reach the timer whose ownership passes to the caller.
    timer = created.get();
    return created;
}

bool FakeOwner::SetShape(const ShapeRegion* region) {
    ++shapeCalls;
    shape.reset();
    // A null region clears the stored shape; a region is copied. Every call is counted and reports
    // success.
    if (region) shape = *region;
    return true;
}

Raster LayerPicture(Layer layer) {
    return MakeRaster(SkinWidth, SkinHeight,
                      [layer](std::int32_t x, std::int32_t y) { return LayerPixel(x, y, layer); });
}

Raster LayerPicture2x(Layer layer) {
    return MakeRaster(SkinWidth * 2, SkinHeight * 2, [layer](std::int32_t x, std::int32_t y) {
        // Red and green follow x and y (taken modulo 256), and blue is the layer plus one, so the
        // layers differ at every pixel.
        return RgbColour(std::uint8_t(x), std::uint8_t(y), std::uint8_t(layer + 1));
    });
}

Raster ArrowPicture(std::size_t index) {
    return MakeRaster(10, 10, [index](std::int32_t x, std::int32_t y) {
        // A one-pixel frame around a 10 × 10 square; the inner red grows by 20 with each index,
        // from 20 at index 0 to 160 at index 7.
        const bool frame = x == 0 || y == 0 || x == 9 || y == 9;
        return frame ? RgbColour(255, 0, 255) : RgbColour(std::uint8_t(index * 20 + 20), 0, 0);
    });
}

void WriteSyntheticSkin(const TempDir& dir, const std::vector<std::string>& elements,
                        SkinFiles files) {
    std::string ini = "[SCREEN]\nMask=mask.bmp\n";
    const auto layer = [&](bool wanted, Layer l, const char* key, const char* file) {
        if (!wanted) return;
        WriteBytes(dir.path() / file, EncodeBmp(LayerPicture(l), 24));
        ini += std::string(key) + "=" + file + "\n";
        const std::string name2x = ScaledPictureName(file, 2);
        // `files.without2x` names one doubled picture to leave unwritten; the others get a 2×
        // version when `files.doubled` is set.
        if (files.doubled && name2x != files.without2x) {
            WriteBytes(dir.path() / name2x, EncodeBmp(LayerPicture2x(l), 24));
        }
    };
    layer(true, Normal, "Normal", "normal.bmp");
    layer(files.over, Over, "Over", "over.bmp");
    layer(files.down, Down, "Down", "down.bmp");
    layer(files.disable, Disable, "Disable", "disable.bmp");
    if (files.arrows) {
        const char* names[8] = {"scroll_arrow_up.bmp",    "scroll_arrow_up_dis.bmp",
                                "scroll_arrow_down.bmp",  "scroll_arrow_down_dis.bmp",
                                "scroll_arrow_left.bmp",  "scroll_arrow_left_dis.bmp",
                                "scroll_arrow_right.bmp", "scroll_arrow_right_dis.bmp"};
        for (std::size_t i = 0; i < 8; ++i) {
            WriteBytes(dir.path() / names[i], EncodeBmp(ArrowPicture(i), 24));
        }
    }
    ini += "[BUTTONPOS]\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Element keys are numbered e1, e2 and so on, in the order given, so the file order
        // follows `elements`.
        ini += "e" + std::to_string(i + 1) + "=" + elements[i] + "\n";
    }
    WriteText(dir.path() / "skin.ini", ini);
}

TSkin* MakeSyntheticSkin(const TempDir& dir, FakeOwner& owner,
                         const std::vector<std::string>& elements, TSkinNotify onClick,
                         SkinFiles files) {
    WriteSyntheticSkin(dir, elements, files);
    // The skin is placed at (0, 0), and `onClick` receives every element click the tests record.
    return CreateSkin(dir.folder(), "skin.ini", owner, std::move(onClick), 0, 0);
}

}  // namespace korvane::test

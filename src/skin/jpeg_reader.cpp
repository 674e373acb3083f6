#include "skin/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>

#include "skin/picture_limits.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace korvane {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's default handler ends the process; this one returns to DecodeJpeg instead.
[[noreturn]] void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr) {}

// Decodes into `raster`; kept apart from DecodeJpeg so that no object with a destructor
// lives in the frame that setjmp returns to.
bool Decode(jpeg_decompress_struct& info, std::span<const std::uint8_t> file, Raster& raster,
            std::size_t maxBytes) {
    // Progressive files keep every coefficient in memory; refuse rather than swell.
    info.mem->max_memory_to_use = 512L * 1024 * 1024;
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!PictureSizeAllowed(info.image_width, info.image_height) ||
        RasterBytes(info.image_width, info.image_height) > maxBytes) {
        return false;
    }
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) return false;
    raster = Raster(static_cast<std::int32_t>(info.output_width),
                    static_cast<std::int32_t>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = raster.Row(static_cast<std::int32_t>(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<Raster> DecodeJpeg(std::span<const std::uint8_t> file, std::size_t maxBytes) {
    if (file.empty()) return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    std::optional<Raster> result(std::in_place);
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    const bool ok = Decode(info, file, *result, maxBytes);
    jpeg_destroy_decompress(&info);
    if (!ok) return std::nullopt;
    return result;
}

}  // namespace korvane

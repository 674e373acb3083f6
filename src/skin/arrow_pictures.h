#pragma once
// The fixed arrow pictures of every skin folder, in the order of TSkin::Arrows: up, down,
// left and right, each enabled then disabled. The skin generator writes these files.

#include <array>
#include <string_view>

namespace korvane {

inline constexpr std::array<std::string_view, 8> ArrowPictureFiles = {
    "scroll_arrow_up.bmp",       "scroll_arrow_up_dis.bmp",   "scroll_arrow_down.bmp",
    "scroll_arrow_down_dis.bmp", "scroll_arrow_left.bmp",     "scroll_arrow_left_dis.bmp",
    "scroll_arrow_right.bmp",    "scroll_arrow_right_dis.bmp"};

}  // namespace korvane

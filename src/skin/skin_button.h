#pragma once
// TSkinButton: one named element of a skin, with its areas, looks and values.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"

namespace korvane {

// An element's rectangle with its mouse flags.
struct TSkinArea {
    TRect Rect;
    bool Down = false;     // the button is held with the pointer inside
    bool Hover = false;    // the pointer is inside
    bool Pressed = false;  // a press began inside and the button is still held
    bool Clicked = false;  // released inside after a press, waiting for dispatch
};

// Font style bits.
enum : std::uint8_t {
    FontBold = 1,
    FontItalic = 2,
    FontUnderline = 4,
    FontStrikeOut = 8,
};

// Caption alignment: negative left, zero centred, positive right.
inline constexpr std::int32_t AlignLeft = -1;
inline constexpr std::int32_t AlignCentre = 0;

struct TSkinFont {
    std::int32_t Size = 10;  // points
    std::uint8_t Style = 0;
    TColor Color = 0;
};

enum class TSkinButtonKind { sbkPlain, sbkCheck, sbkSwatch, sbkSpin, sbkSlider };

struct TSkinButton {
    TSkinButton(std::string name, const TRect& rect);

    std::u16string Caption;
    TSkinButtonKind Kind = TSkinButtonKind::sbkPlain;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    TSkinArea* ActiveArea = nullptr;  // the sub-area holding the press, one of this element's
    std::int32_t Group = -1;
    std::string Name;
    TColor BackColor = WhiteColour;
    TColor TextColor = 0;
    std::int32_t Alignment = -1;
    bool MultiLine = false;
    TSkinFont NormalFont;
    TSkinFont OverFont;
    TSkinFont DownFont;
    TSkinArea Area;
    TColor Color = 0;
    std::int32_t SpinMin = -1;
    std::int32_t SpinMax = -1;
    std::int32_t SpinValue = -1;
    bool ShowNumber = true;
    TSkinArea ValueArea;
    TSkinArea IncArea;
    TSkinArea DecArea;
    std::int32_t SliderMin = -1;
    std::int32_t SliderMax = -1;
    std::int32_t SliderPos = -1;
    bool Reversed = false;
    bool Vertical = false;
    bool ArrowThumb = true;
    std::int32_t ArrowIndex = 0;
    TPoint ThumbPos;
    TSkinArea ThumbArea;
    TSkinArea TrackArea;
    TRect LinkRect;
    std::string LinkName;
    TRect TextRect;
    std::int32_t SkewX = 0;
    std::int32_t SkewY = 0;
    TRect DrawRect;
    bool FitToText = false;

    // ActiveArea points into the element itself, so elements are not copied.
    TSkinButton(const TSkinButton&) = delete;
    TSkinButton& operator=(const TSkinButton&) = delete;
};

// The elements of a skin in file order, read-only: window code sees them as const.
class ElementList {
public:
    using Storage = std::vector<std::unique_ptr<TSkinButton>>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TSkinButton;
        using difference_type = std::ptrdiff_t;
        using pointer = const TSkinButton*;
        using reference = const TSkinButton&;

        Iterator() = default;
        explicit Iterator(Storage::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Storage::const_iterator at_;
    };

    explicit ElementList(const Storage& elements) : elements_(&elements) {}
    Iterator begin() const { return Iterator(elements_->begin()); }
    Iterator end() const { return Iterator(elements_->end()); }
    std::size_t size() const { return elements_->size(); }
    bool empty() const { return elements_->empty(); }
    const TSkinButton& operator[](std::size_t index) const { return *(*elements_)[index]; }

private:
    const Storage* elements_;
};

}  // namespace korvane

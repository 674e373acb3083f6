#pragma once
// TSkin: one skin description file brought to life on one window: its pictures, the
// composed BackBuffer, and the ordered list of its elements.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/raster.h"
#include "skin/skin_button.h"
#include "skin/skin_owner.h"
#include "loop/event_loop.h"

namespace korvane {

class TSkin;
using TSkinNotify = std::function<void(TSkin* skin, TSkinButton* element)>;

class TSkin {
public:
    TSkin(SkinOwner* owner, TSkinNotify onClick);
    ~TSkin();
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    std::optional<Raster> NormalPicture;
    std::optional<Raster> OverPicture;
    std::optional<Raster> DownPicture;
    std::optional<Raster> DisablePicture;
    TSkinNotify OnClick;
    std::array<std::optional<Raster>, 8> Arrows;
    std::array<TColor, 8> ArrowKeys{};
    std::unique_ptr<Timer> TimerWindow;
    SkinOwner* Owner = nullptr;
    std::unique_ptr<SkinImage> Image;
    std::vector<std::unique_ptr<TSkinButton>> Buttons;
    TSkinButton* Captured = nullptr;
    TPoint DragStart;
    bool Dragging = false;
    bool Dirty = false;
    std::string MaskPath;
    Raster BackBuffer;
    std::string FontName;  // font face of every caption

    // Lookup.
    TSkinButton* FindButton(std::string_view name) const;

    // Roles (no redraw).
    void MakeCheck(std::string_view name, std::int32_t group);
    void MakeChecks(std::span<const std::string_view> names, std::int32_t group);
    void MakeSwatch(std::string_view name);
    void MakeSpin(std::string_view name, std::int32_t minimum, std::int32_t maximum,
                  std::int32_t value, bool showNumber, std::u16string_view text);
    void MakeSlider(std::string_view name, std::int32_t minimum, std::int32_t maximum,
                    std::int32_t position, bool reversed, bool arrowThumb, bool arrowSide);
    void LinkButtons(std::string_view host, std::string_view partner, bool shareCaption);

    // Text.
    void SetCaption(std::string_view name, std::u16string_view text);
    void SetButtonCaption(TSkinButton& element, std::u16string_view text);
    void SetButtonTextStyles(TSkinButton& element, std::u16string_view text, std::int32_t alignment,
                             const TSkinFont& normal, const TSkinFont& over, const TSkinFont& down,
                             bool disable, bool multiLine, const TRect& textRect, bool fitToText);
    void SetTextStyles(std::string_view name, std::u16string_view text, std::int32_t alignment,
                       const TSkinFont& normal, const TSkinFont& over, const TSkinFont& down,
                       bool disable, bool multiLine, const TRect& textRect, bool fitToText);
    void SetTextStyle(std::string_view name, std::u16string_view text, std::int32_t alignment,
                      const TSkinFont& look, bool disable, bool multiLine, const TRect& textRect,
                      bool fitToText);

    // State.
    void SetEnabled(std::string_view name, bool enabled);
    void SetEnabledList(std::span<const std::string_view> names, bool enabled);
    void SetVisible(std::string_view name, bool visible);
    void SetChecked(std::string_view name, bool checked);
    void SetCheckedList(std::span<const std::string_view> names, bool checked);
    bool IsChecked(std::string_view name) const;
    void SetColor(std::string_view name, TColor color);
    void SetSpinValue(std::string_view name, std::int32_t value, std::u16string_view text);
    void SetSliderPos(std::string_view name, std::int32_t position);

    // Pictures and placement.
    void PaintPictures(std::string_view name, const std::string& folder,
                       const std::string& normalFile, const std::string& overFile,
                       const std::string& downFile, const std::string& disableFile,
                       bool keepPosition);
    void BringToFront();
    bool PlaceWindow(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     TColor transparent);

    // Drawing.
    void DrawButton(TSkinButton& element);
    void DrawAll();
    void Present(bool force);

    // Mouse.
    void MouseInput(std::int32_t x, std::int32_t y, bool buttonDown);
    void MouseState(std::int32_t x, std::int32_t y, bool buttonDown, bool foreground);
    void ResetMouse();
    void SetHoverTimer(bool on);
    // The hover timer's tick: resets the hover looks once the pointer has left the image.
    void HoverTimerTick();

private:
    void Redraw(TSkinButton& element);
    void SetCheckedOne(TSkinButton& element, bool checked);
    void ApplySpinValue(TSkinButton& element, std::int32_t value, std::u16string_view text);
    void ApplySliderPos(TSkinButton& element, std::int32_t position);
    void FitArea(TSkinButton& element, std::u16string_view text);
    void DrawCaption(const TSkinButton& element, const TSkinFont& look);
    void DrawPictures(TSkinButton& element);
    void DrawLink(const TSkinButton& element);
    void DrawArrowThumb(const TSkinButton& element);
    const Raster* PictureFor(const TSkinButton& element, const TSkinArea& area) const;
    const Raster* LinkPictureFor(const TSkinButton& element) const;
    bool UpdateArea(TSkinButton& element, TSkinArea& area, std::int32_t x, std::int32_t y,
                    bool buttonDown, bool foreground);
    bool UpdateElement(TSkinButton& element, std::int32_t x, std::int32_t y, bool buttonDown,
                       bool foreground);
    bool DispatchClick(TSkinButton& element, std::int32_t x, std::int32_t y, bool buttonDown,
                       bool foreground);
    void DragWindow(bool buttonDown, bool foreground);
    TextRenderer* Text() const;
};

// Builds a skin from folder + fileName (the folder ends in a path separator), placing its
// image at (left, top) of the owner. None when the description file does not exist.
std::unique_ptr<TSkin> CreateSkin(const std::string& folder, const std::string& fileName,
                                  SkinOwner* owner, TSkinNotify onClick, std::int32_t left,
                                  std::int32_t top);

// Index of the first entry equal to the name (case-sensitive), or -1.
std::int32_t IndexOfName(std::string_view name, std::span<const std::string_view> names);

// The text look an element shows now: pressed or checked, hovered, or at rest.
const TSkinFont& CurrentLook(const TSkinButton& element);

}  // namespace korvane

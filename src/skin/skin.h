#pragma once
// TSkin: one skin description file brought to life on one window: its pictures, the
// composed BackBuffer, and the ordered list of its elements.
//
// Window code reads elements (FindButton, Buttons, the click callback) as const and changes
// them only through the operations below, which redraw what changed.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loop/event_loop.h"
#include "skin/raster.h"
#include "skin/skin_button.h"
#include "skin/skin_owner.h"
#include "skin/state_picture.h"

namespace korvane {

struct PaintedText;

class TSkin {
public:
    ~TSkin();
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    // Number of fixed arrow pictures: up, down, left and right, each enabled then disabled.
    static constexpr std::size_t ArrowCount = 8;

    // Lookup: the first element in file order with exactly this name, or none.
    const TSkinButton* FindButton(std::string_view name) const;
    // The elements in file order.
    ElementList Buttons() const { return ElementList(buttons_); }

    // Roles (no redraw).
    void MakeCheck(std::string_view name, std::int32_t group);
    void MakeChecks(std::span<const std::string_view> names, std::int32_t group);
    void MakeSwatch(std::string_view name);
    void MakeSpin(std::string_view name, std::int32_t minimum, std::int32_t maximum,
                  std::int32_t value, bool showNumber, std::u16string_view text);
    void MakeSlider(std::string_view name, std::int32_t minimum, std::int32_t maximum,
                    std::int32_t position, bool reversed, bool arrowThumb, bool arrowSide);
    void LinkButtons(std::string_view host, std::string_view partner, bool shareCaption);

    // Text. The element forms act on that element of this skin, and do nothing for an
    // element of another skin.
    void SetCaption(std::string_view name, std::u16string_view text);
    void SetButtonCaption(const TSkinButton& element, std::u16string_view text);
    void SetButtonTextStyles(const TSkinButton& element, std::u16string_view text,
                             std::int32_t alignment, const TSkinFont& normal, const TSkinFont& over,
                             const TSkinFont& down, bool disable, bool multiLine,
                             const TRect& textRect, bool fitToText);
    void SetTextStyles(std::string_view name, std::u16string_view text, std::int32_t alignment,
                       const TSkinFont& normal, const TSkinFont& over, const TSkinFont& down,
                       bool disable, bool multiLine, const TRect& textRect, bool fitToText);
    void SetTextStyle(std::string_view name, std::u16string_view text, std::int32_t alignment,
                      const TSkinFont& look, bool disable, bool multiLine, const TRect& textRect,
                      bool fitToText);
    // Font face of every caption; shown at the next DrawAll.
    void SetFontName(std::string fontName);

    // State. Each redraws the element when its value changes; SetColor, SetSpinValue and
    // SetSliderPos redraw always.
    void SetEnabled(std::string_view name, bool enabled);
    void SetEnabledList(std::span<const std::string_view> names, bool enabled);
    void SetVisible(std::string_view name, bool visible);
    // Hides the element without drawing or showing anything, for a window that is still being
    // built: its pixels stay as they are.
    void HideButton(std::string_view name);
    // Hides the element for good: another window covers its place. The pixels kept to draw it go,
    // except where another element draws from them too.
    void CoverButton(std::string_view name);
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
    void DrawButton(const TSkinButton& element);
    void DrawAll();
    void Present(bool force);

    // Mouse.
    void MouseInput(std::int32_t x, std::int32_t y, bool buttonDown);
    void MouseState(std::int32_t x, std::int32_t y, bool buttonDown, bool foreground);
    void ResetMouse();

    // Keyboard and assistive technology act on an element as the mouse does: the same rules,
    // the same redraw and the same click callback. Each returns whether the element changed
    // and was notified; a hidden or disabled element, or an element of another skin, takes
    // nothing.
    // A click on a push button, swatch, check box or radio button (a click on a checked radio
    // button is dropped, as with the mouse).
    bool ClickElement(const TSkinButton& element);
    // Spin box: `steps` arrow clicks at once, dropped past either end. Slider: `steps`
    // positions toward SliderMax (negative: SliderMin), stopping at the ends.
    bool StepElement(const TSkinButton& element, std::int32_t steps);
    // Spin box value or slider position, clamped to the range.
    bool SetElementValue(const TSkinButton& element, std::int32_t value);

    // What the skin shows and holds, to read. Pictures and the BackBuffer have Scale() device
    // pixels per logical pixel; element rectangles, hit tests and mouse positions are logical.
    // Of the state pictures the skin keeps what lies in the rectangles its elements draw from
    // (ElementSources), once the skin is read and its painted texts drawn.
    std::int32_t Scale() const { return scale_; }
    const Raster& BackBuffer() const { return backBuffer_; }
    // The colour the BackBuffer shows at the logical point, or the fallback outside it.
    TColor ShownColor(TPoint at, TColor fallback) const;
    const StatePicture* NormalPicture() const { return normalPicture_.get(); }
    const StatePicture* OverPicture() const { return overPicture_.get(); }
    const StatePicture* DownPicture() const { return downPicture_.get(); }
    const StatePicture* DisablePicture() const { return disablePicture_.get(); }
    const Raster* Arrow(std::size_t index) const { return arrows_.at(index).get(); }
    TColor ArrowKey(std::size_t index) const { return arrowKeys_.at(index); }
    const std::string& MaskPath() const { return maskPath_; }
    // The description file the skin was read from, as given, without the folder.
    const std::string& FileName() const { return fileName_; }
    const std::string& FontName() const { return fontName_; }
    SkinOwner* Owner() const { return owner_; }
    SkinImage* Image() const { return image_; }
    // The element holding the current press, or none.
    const TSkinButton* Captured() const { return captured_; }
    // The window is being dragged by its background.
    bool Dragging() const { return dragging_; }
    // The BackBuffer changed since it was last shown.
    bool Dirty() const { return dirty_; }

private:
    friend TSkin* CreateSkin(const std::string& folder, const std::string& fileName,
                             SkinOwner& owner, TSkinNotify onClick, std::int32_t left,
                             std::int32_t top);
    friend std::unique_ptr<TSkin> ReadSkin(const std::string& folder, const std::string& fileName,
                                           std::int32_t scale);

    TSkin(SkinOwner* owner, TSkinNotify onClick);
    // Reads the description file with its pictures for the scale (1, or 2 where every state
    // picture has its 2x file), draws the owner's painted texts into them, starts the BackBuffer
    // from the Normal picture and keeps what the elements draw from; none when the file does not
    // exist. No image yet.
    static std::unique_ptr<TSkin> Read(const std::string& folder, const std::string& fileName,
                                       SkinOwner* owner, TSkinNotify onClick, std::int32_t scale);
    // The whole state pictures Normal, Over, Down and Disable while the skin is read; pictures
    // read from one file are shared.
    using WholePictures = std::array<std::shared_ptr<Raster>, 4>;
    // Reads the state pictures and arrows for the scale. False, at a scale above 1, when a state
    // picture whose 1x file exists gives nothing at that scale (missing or undecodable).
    bool ReadPictures(const std::string& folder, const std::array<std::string, 4>& stateFiles,
                      std::int32_t scale, WholePictures& pictures);
    // Keeps of the complete pictures what the elements draw from, sharing what they shared.
    void KeepElementSources(const WholePictures& pictures);
    // States whose pixels are the same in a piece keep them once.
    void ShareSamePieces();
    // The rectangle in the BackBuffer's device pixels.
    TRect Device(const TRect& r) const { return ScaleRect(r, scale_); }
    // The picture, made the skin's own copy first when it is shared; false when that copy does
    // not fit in the picture budget.
    template <typename Picture>
    bool MakeOwn(std::shared_ptr<Picture>& picture) {
        if (picture.use_count() == 1) return true;
        if (picture->ByteSize() > pictureBudgetLeft_) return false;
        pictureBudgetLeft_ -= picture->ByteSize();
        picture = std::make_shared<Picture>(*picture);
        return true;
    }

    TSkinButton* Find(std::string_view name);
    // The element of this skin that `element` is, or none.
    TSkinButton* Own(const TSkinButton& element);
    void Redraw(TSkinButton& element);
    // Redraws an element whose click was applied and tells the owner.
    void Notify(TSkinButton& element);
    // The element of this skin that keys may act on: visible and enabled.
    TSkinButton* Actionable(const TSkinButton& element);
    // Checks or unchecks the element, and unchecks the other members of its radio group.
    void SetButtonChecked(TSkinButton& element, bool checked);
    void SetCheckedOne(TSkinButton& element, bool checked);
    void ApplySpinValue(TSkinButton& element, std::int32_t value, std::u16string_view text);
    void ApplySliderPos(TSkinButton& element, std::int32_t position);
    void ApplyCaption(TSkinButton& element, std::u16string_view text);
    void ApplyTextStyles(TSkinButton& element, std::u16string_view text, std::int32_t alignment,
                         const TSkinFont& normal, const TSkinFont& over, const TSkinFont& down,
                         bool disable, bool multiLine, const TRect& textRect, bool fitToText);
    void FitArea(TSkinButton& element, std::u16string_view text);
    void Draw(const TSkinButton& element);
    void DrawCaption(const TSkinButton& element, const TSkinFont& look);
    void DrawPictures(const TSkinButton& element);
    void DrawLink(const TSkinButton& element);
    void DrawArrowThumb(const TSkinButton& element);
    const StatePicture* PictureFor(const TSkinButton& element, const TSkinArea& area) const;
    const StatePicture* LinkPictureFor(const TSkinButton& element) const;
    bool UpdateArea(TSkinButton& element, TSkinArea& area, std::int32_t x, std::int32_t y,
                    bool buttonDown, bool foreground);
    bool UpdateElement(TSkinButton& element, std::int32_t x, std::int32_t y, bool buttonDown,
                       bool foreground);
    bool DispatchClick(TSkinButton& element, std::int32_t x, std::int32_t y, bool buttonDown,
                       bool foreground);
    void DragWindow(bool buttonDown, bool foreground);
    void SetHoverTimer(bool on);
    // The hover timer's tick: resets the hover looks once the pointer has left the image.
    void HoverTimerTick();
    TextRenderer* Text() const;
    // Draws the texts of the skin's text file into the state pictures they belong to, in the
    // owner's language and font.
    void DrawPaintedTexts(const std::string& folder, WholePictures& pictures);
    // Draws the texts that belong to the state into the picture, moved by `offset` and kept
    // inside `clip`, in the owner's language and font; nothing when the owner has no texts.
    void DrawTextsInto(Raster& picture, const std::vector<PaintedText>& texts, unsigned state,
                       TPoint offset, const TRect& clip);

    // Pictures read from one file are shared until one of them is painted.
    std::shared_ptr<StatePicture> normalPicture_;
    std::shared_ptr<StatePicture> overPicture_;
    std::shared_ptr<StatePicture> downPicture_;
    std::shared_ptr<StatePicture> disablePicture_;
    TSkinNotify onClick_;
    std::array<std::shared_ptr<Raster>, ArrowCount> arrows_;
    std::array<TColor, ArrowCount> arrowKeys_{};
    std::unique_ptr<Timer> timerWindow_;  // the hover timer
    SkinOwner* owner_ = nullptr;
    SkinImage* image_ = nullptr;  // the owner's
    std::vector<std::unique_ptr<TSkinButton>> buttons_;
    TSkinButton* captured_ = nullptr;
    TPoint dragStart_;
    bool dragging_ = false;
    bool dirty_ = false;
    std::string fileName_;
    std::string maskPath_;
    Raster backBuffer_;
    std::int32_t scale_ = 1;  // device pixels per logical pixel
    std::string fontName_;
    std::size_t pictureBudgetLeft_ = 0;  // of the pictures' memory budget
};

// Builds a skin on the owner window, which keeps it, from folder + fileName (the folder ends
// in a path separator), with its image at (left, top) of the owner. None when the description
// file does not exist.
TSkin* CreateSkin(const std::string& folder, const std::string& fileName, SkinOwner& owner,
                  TSkinNotify onClick, std::int32_t left, std::int32_t top);

// Whether folder + fileName is a description file CreateSkin builds from, without reading it.
bool SkinFileExists(const std::string& folder, const std::string& fileName);

// A skin without a window, for reading and drawing a skin file: no image, no clicks, no
// hover timer; its pictures at the scale, as CreateSkin chooses them. None when the
// description file does not exist.
std::unique_ptr<TSkin> ReadSkin(const std::string& folder, const std::string& fileName,
                                std::int32_t scale = 1);

// The device rectangles an element may draw from in the state pictures, whatever role it is
// given: its rectangle moved by its slant, and its own rectangle with the column of spin arrows.
std::array<TRect, 2> ElementSources(const TSkinButton& element, std::int32_t scale);

// Index of the first entry equal to the name (case-sensitive), or -1.
std::int32_t IndexOfName(std::string_view name, std::span<const std::string_view> names);

// The text look an element shows now: pressed or checked, hovered, or at rest.
const TSkinFont& CurrentLook(const TSkinButton& element);

}  // namespace korvane

#pragma once
// What a skin needs from the window system: the owner window, which keeps the skins created
// on it, and the image control that shows a skin's BackBuffer on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loop/event_loop.h"
#include "skin/geometry.h"
#include "skin/raster.h"
#include "skin/shape_region.h"
#include "skin/text_renderer.h"

namespace korvane {

class SkinTexts;
class TSkin;
struct TSkinButton;
using TSkinNotify = std::function<void(TSkin* skin, const TSkinButton* element)>;

// The control that shows one skin; it sends every mouse press, move and release over it
// (and, while a button is held, outside it) to TSkin::MouseInput. The owner window owns it.
class SkinImage {
public:
    virtual ~SkinImage() = default;
    // Shows the picture, which has `scale` device pixels per logical pixel; the control takes
    // its logical size. The picture (the skin's BackBuffer) is read at each paint, not copied:
    // it must live as long as the image shows it.
    virtual void SetPicture(const Raster& picture, std::int32_t scale) = 0;
    // In front of the other skins' images of the window; native controls stay in front.
    virtual void BringToFront() = 0;
    // Top-left corner in the owner's client area.
    virtual TPoint Position() const = 0;
    // The control under the cursor is this image and the window under the cursor its owner.
    virtual bool UnderCursor() const = 0;
};

// A window that shows skins. It owns every skin created on it and every skin's image: a skin
// lives until DestroySkin or the window's end, so the window and its skins may go in either
// order.
class SkinOwner {
public:
    SkinOwner();
    virtual ~SkinOwner();
    SkinOwner(const SkinOwner&) = delete;
    SkinOwner& operator=(const SkinOwner&) = delete;

    // Destroys a skin of this window and removes its image; a skin of another window or none
    // is left alone. Not from inside that skin's own click callback.
    void DestroySkin(const TSkin* skin);

    virtual std::unique_ptr<Timer> CreateTimer() = 0;
    virtual TextRenderer& Text() = 0;
    // Font face of the program's main window.
    virtual std::string FontName() const = 0;
    // The texts the window's skins draw into their pictures from their text files; none
    // draws none.
    virtual const SkinTexts* PaintedTexts() const { return nullptr; }
    // Device pixels per logical pixel of the skins created on the window: 2 on a screen whose
    // device pixel ratio is above 1, else 1.
    virtual std::int32_t DeviceScale() const { return 1; }
    // The owner window is the system's foreground window.
    virtual bool IsForeground() const = 0;
    // Cursor position in screen coordinates.
    virtual TPoint CursorPos() const = 0;
    // Window rectangle in screen coordinates.
    virtual TRect Bounds() const = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    // Gives the window the outline, or makes it rectangular when there is none. Returns
    // whether the window accepted it.
    virtual bool SetShape(const ShapeRegion* region) = 0;

protected:
    // Destroys every skin with its image. Each window calls it first in its destructor, while
    // it can still remove the images.
    void DestroySkins();

private:
    friend TSkin* CreateSkin(const std::string& folder, const std::string& fileName,
                             SkinOwner& owner, TSkinNotify onClick, std::int32_t left,
                             std::int32_t top);

    // A new image control at the position in the client area that feeds `skin`; the window
    // keeps it until DestroyImage.
    virtual SkinImage* CreateImage(TSkin& skin, TPoint position) = 0;
    virtual void DestroyImage(SkinImage* image) = 0;

    std::vector<std::unique_ptr<TSkin>> skins_;
};

// Shapes the window after the mask picture; no region leaves it rectangular.
bool ApplyWindowShape(SkinOwner& window, const std::string& maskPath, TColor transparent);

}  // namespace korvane

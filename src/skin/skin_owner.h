#pragma once
// What a skin needs from the window system: the owner window and the image control that
// shows the skin's BackBuffer on it.

#include <functional>
#include <memory>
#include <string>

#include "skin/geometry.h"
#include "skin/raster.h"
#include "skin/shape_region.h"
#include "skin/text_renderer.h"
#include "loop/event_loop.h"

namespace korvane {

class TSkin;

// The control that shows one skin; it sends every mouse press, move and release over it
// (and, while a button is held, outside it) to TSkin::MouseInput.
class SkinImage {
public:
    virtual ~SkinImage() = default;
    // Shows a copy of the picture; the control takes its size.
    virtual void SetPicture(const Raster& picture) = 0;
    virtual void BringToFront() = 0;
    // Top-left corner in the owner's client area.
    virtual TPoint Position() const = 0;
    // The control under the cursor is this image and the window under the cursor its owner.
    virtual bool UnderCursor() const = 0;
};

class SkinOwner {
public:
    virtual ~SkinOwner() = default;
    // An image control at the position in the owner's client area that feeds `skin`.
    virtual std::unique_ptr<SkinImage> CreateImage(TSkin& skin, TPoint position) = 0;
    // A new, disabled timer on the owner's event loop.
    virtual std::unique_ptr<Timer> CreateTimer() = 0;
    virtual TextRenderer& Text() = 0;
    // Font face of the program's main window.
    virtual std::string FontName() const = 0;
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
};

// Shapes the window after the mask picture; no region leaves it rectangular.
bool ApplyWindowShape(SkinOwner& window, const std::string& maskPath, TColor transparent);

}  // namespace korvane

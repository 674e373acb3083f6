#pragma once
// SkinHost: a frameless window that shows skins. It owns the skins created on it; each gets a
// SkinImageWidget, a child of the window, that shows the skin's BackBuffer and feeds its
// mouse to the skin. The window also gives its elements to the keyboard (a focus ring through
// the elements and the native controls placed over them) and to assistive technology.

#include <QImage>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include "platform/window/qt_text_renderer.h"
#include "skin/colour.h"
#include "skin/element_access.h"
#include "skin/focus_order.h"
#include "skin/painted_texts.h"
#include "skin/skin_owner.h"

namespace korvane {

class SkinHost;

// How the program's skin windows show their elements, given to each window by its owner.
struct SkinWindowLook {
    // The names and roles of the elements (the program's name table); without one, elements
    // are named by their captions or their own names.
    const ElementNamer* namer = nullptr;
    // The colour of the focus ring (the skins' accent).
    TColor focusRing = RgbColour(0, 0, 255);
    // The texts the skins' text files name, in the program's language; without them the
    // skins show their pictures as they are.
    const SkinTexts* texts = nullptr;
};

class SkinImageWidget : public QWidget, public SkinImage {
    Q_OBJECT
public:
    SkinImageWidget(TSkin& skin, SkinHost* owner);

    TSkin& skin() const { return skin_; }
    SkinHost& host() const { return *host_; }

    void SetPicture(const Raster& picture, std::int32_t scale) override;
    // In front of the other skins' images, behind the window's native controls.
    void BringToFront() override;
    TPoint Position() const override { return {pos().x(), pos().y()}; }
    bool UnderCursor() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Feed(QMouseEvent* event);

    TSkin& skin_;
    SkinHost* host_;
    const Raster* picture_ = nullptr;
    std::int32_t scale_ = 1;
};

class SkinHost : public QWidget, public SkinOwner {
    Q_OBJECT
public:
    explicit SkinHost(SkinWindowLook look = {}, QWidget* parent = nullptr);
    // Destroys the skins still shown, then the window.
    ~SkinHost() override;

    const SkinWindowLook& look() const { return look_; }
    ElementDescription Describe(const TSkin& skin, const TSkinButton& element) const;
    // The message a window showing the skin file gives assistive technology, or empty.
    QString WindowMessage(std::string_view skinFile) const;
    // The window that shows the skin, or none.
    static SkinHost* Of(const TSkin& skin);

    std::unique_ptr<Timer> CreateTimer() override;
    TextRenderer& Text() override { return text_; }
    std::int32_t DeviceScale() const override;
    std::string FontName() const override;
    const SkinTexts* PaintedTexts() const override { return look_.texts; }
    bool IsForeground() const override;
    TPoint CursorPos() const override;
    TRect Bounds() const override;
    void SetBounds(const TRect& bounds) override;
    bool SetShape(const ShapeRegion* region) override;

    // Hands a drag by the background to the window system; false where it refuses (no window
    // manager, a platform without it), and the skin moves the window itself.
    virtual bool StartSystemMove();

    // A press on an inactive window activates it, as a click does on other systems; the
    // window system may report the activation only after the press, so the press counts as
    // one on the foreground window.
    void ClickActivate();
    void EndClickActivation() { clickActivated_ = false; }

    // The images of the skins shown, in the order the skins were created.
    const std::vector<SkinImageWidget*>& images() const { return images_; }
    // The native controls of the window that take the focus from the keyboard.
    std::vector<QWidget*> FocusControls() const;
    // The element with the keyboard focus, or none (a native control may have it).
    const TSkinButton* focusedElement() const { return focusElement_; }
    SkinImageWidget* focusedImage() const { return focusImage_; }
    // The focus ring shows from a key pressed in the window until the next mouse press.
    bool focusRingShown() const;
    // Gives the element the keyboard focus.
    void FocusElement(SkinImageWidget& image, const TSkinButton& element);
    // Whether the element can be seen: it is visible (device pictures, drawn into the skin's
    // pictures, count as seen) and not behind the image of another skin.
    bool ElementShown(const SkinImageWidget& image, const TSkinButton& element) const;
    // Whether the element can take the focus now.
    bool ElementTakesFocus(const SkinImageWidget& image, const TSkinButton& element) const;
    // Clicks the element as the mouse would, after the current event is handled; nothing when
    // its skin is gone by then.
    void ClickLater(SkinImageWidget& image, const TSkinButton& element);
    void StepLater(SkinImageWidget& image, const TSkinButton& element, int steps);
    // The outline of the focus ring on the image, in its coordinates; none when the ring is not
    // on it.
    std::optional<QPolygon> FocusOutline(const SkinImageWidget& image) const;

    // Accessibility identities of the elements whose interfaces were handed out.
    std::map<const TSkinButton*, unsigned>& accessibleIds() { return accessibleIds_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class SkinImageWidget;

    SkinImage* CreateImage(TSkin& skin, TPoint position) override;
    void DestroyImage(SkinImage* image) override;
    // The element stops of the skins shown and the native controls, unordered.
    std::vector<FocusStop> FocusRing() const;
    std::optional<FocusStop> CurrentStop() const;
    SkinImageWidget* ImageOf(const TSkin* skin) const;
    void SetFocusElement(SkinImageWidget* image, const TSkinButton* element);
    void UpdateFocusRing();
    void ShowFocusRing(bool shown);
    // A mouse press on the image at `at`, in its coordinates.
    void PointerPressed(SkinImageWidget& image, QPoint at);
    // A skin showed a new picture: tells assistive technology what changed on its elements.
    void Presented(SkinImageWidget& image);
    void ForgetAccessible(const TSkin& skin);
    // Steps a spin box or slider by keys: `toward` +1 right or up, -1 left or down.
    bool StepByKey(int toward);

    SkinWindowLook look_;
    QtTextRenderer text_;
    bool clickActivated_ = false;
    // The window system took the last press to move the window: the button counts as up
    // until the next press or release reaches the window.
    bool movedBySystem_ = false;
    bool keyboardUsed_ = false;
    std::vector<SkinImageWidget*> images_;
    SkinImageWidget* focusImage_ = nullptr;
    const TSkinButton* focusElement_ = nullptr;
    std::map<const TSkinButton*, unsigned> accessibleIds_;
};

}  // namespace korvane

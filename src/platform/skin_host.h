#pragma once
// SkinHost: a frameless window that shows skins. It owns the skins created on it; each gets a
// SkinImageWidget, a child of the window, that shows the skin's BackBuffer and feeds its
// mouse to the skin.

#include <QImage>
#include <QWidget>

#include "platform/qt_text_renderer.h"
#include "skin/skin_owner.h"

namespace korvane {

class SkinImageWidget : public QWidget, public SkinImage {
    Q_OBJECT
public:
    SkinImageWidget(TSkin& skin, QWidget* owner);

    void SetPicture(const Raster& picture) override;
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
    QImage picture_;
};

class SkinHost : public QWidget, public SkinOwner {
    Q_OBJECT
public:
    explicit SkinHost(QWidget* parent = nullptr);
    // Destroys the skins still shown, then the window.
    ~SkinHost() override;

    std::unique_ptr<Timer> CreateTimer() override;
    TextRenderer& Text() override { return text_; }
    std::string FontName() const override;
    bool IsForeground() const override;
    TPoint CursorPos() const override;
    TRect Bounds() const override;
    void SetBounds(const TRect& bounds) override;
    bool SetShape(const ShapeRegion* region) override;

    // A press on an inactive window activates it, as a click does on other systems; the
    // window system may report the activation only after the press, so the press counts as
    // one on the foreground window.
    void ClickActivate();
    void EndClickActivation() { clickActivated_ = false; }

private:
    SkinImage* CreateImage(TSkin& skin, TPoint position) override;
    void DestroyImage(SkinImage* image) override;

    QtTextRenderer text_;
    bool clickActivated_ = false;
};

}  // namespace korvane

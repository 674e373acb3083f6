/*
 * Shows skins in a frameless Qt window: each skin's image is a child widget that paints the skin's
 * picture scaled to its rectangle and passes the mouse position and left-button state to the skin.
 * The host answers the skin's questions about bounds, cursor, foreground state and shape, and
 * creates and destroys the images. A press marks the host click-activated until the release, so
 * IsForeground holds during a click even before the window system reports the activation.
 */
#include "platform/skin_host.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include "platform/qt_event_loop.h"
#include "skin/skin.h"

namespace korvane {

SkinImageWidget::SkinImageWidget(TSkin& skin, QWidget* owner) : QWidget(owner), skin_(skin) {
    setMouseTracking(true);
    // Qt skips clearing the background, as the picture fills the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinImageWidget::SetPicture(const Raster& picture) {
    // An empty raster clears the picture and shrinks the widget to nothing.
    if (picture.Empty()) {
        picture_ = QImage();
        resize(0, 0);
    } else {
        // copy() gives the widget pixels of its own rather than a view into the raster's buffer.
        picture_ = QImage(picture.Data(), picture.Width(), picture.Height(), picture.Stride(),
                          QImage::Format_BGR888)
                       .copy();
        resize(picture.Width(), picture.Height());
    }
    update();
}

void SkinImageWidget::BringToFront() {
    // The window's children are listed from back to front; images stay behind every control.
    for (QObject* child : parentWidget()->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Stacks the image just under the first plain control, skipping other images and separate
        // windows; with no such control it goes on top.
        if (control && control != this && !control->isWindow() &&
            !qobject_cast<SkinImageWidget*>(control)) {
            stackUnder(control);
            return;
        }
    }
    raise();
}

bool SkinImageWidget::UnderCursor() const {
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void SkinImageWidget::paintEvent(QPaintEvent*) {
    // Skin coordinates stay in picture pixels; on dense screens the picture is scaled.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

void SkinImageWidget::Feed(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The button state comes from the application, so on a release the left button already reads
    // as up.
    skin_.MouseInput(at.x(), at.y(), (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0);
}

void SkinImageWidget::mousePressEvent(QMouseEvent* event) {
    auto* host = qobject_cast<SkinHost*>(window());
    // Activation comes before the skin sees the press, so the press counts as one on the
    // foreground window.
    if (host) host->ClickActivate();
    Feed(event);
    // Where the window system refuses moving windows by position, it moves them itself.
    if (skin_.Dragging() && QGuiApplication::platformName().startsWith("wayland") &&
        window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
    }
}

void SkinImageWidget::mouseMoveEvent(QMouseEvent* event) {
    Feed(event);
}

void SkinImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    Feed(event);
    // Click activation ends only after the skin has seen the release.
    if (auto* host = qobject_cast<SkinHost*>(window())) host->EndClickActivation();
}

SkinHost::SkinHost(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

SkinHost::~SkinHost() {
    DestroySkins();
}

SkinImage* SkinHost::CreateImage(TSkin& skin, TPoint position) {
    auto* image = new SkinImageWidget(skin, this);
    image->move(position.X, position.Y);
    image->BringToFront();
    image->show();
    return image;
}

void SkinHost::DestroyImage(SkinImage* image) {
    // The widget leaves its parent as it goes.
    delete image;
}

std::unique_ptr<Timer> SkinHost::CreateTimer() {
    return std::make_unique<QtTimer>();
}

std::string SkinHost::FontName() const {
    return font().family().toStdString();
}

bool SkinHost::IsForeground() const {
    // Either the window system reports the window active or a press that activated it is still
    // under way.
    return isActiveWindow() || clickActivated_;
}

void SkinHost::ClickActivate() {
    // An already active window is not flagged.
    if (isActiveWindow()) return;
    activateWindow();
    clickActivated_ = true;
}

TPoint SkinHost::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

TRect SkinHost::Bounds() const {
    const QRect g = geometry();
    // Right and bottom come from width and height: a window at 10,20 of 300 by 200 gives 10, 20,
    // 310, 220.
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void SkinHost::SetBounds(const TRect& b) {
    setGeometry(b.Left, b.Top, b.Width(), b.Height());
}

bool SkinHost::SetShape(const ShapeRegion* region) {
    // A null region removes the mask, so the whole window shows.
    if (!region) {
        clearMask();
        return true;
    }
    QRegion shape;
    std::vector<QRect> rects;
    rects.reserve(region->Rects.size());
    for (const TRect& r : region->Rects) rects.emplace_back(r.Left, r.Top, r.Width(), r.Height());
    // The region is built from every rectangle in one call; the method always reports success.
    shape.setRects(rects.data(), int(rects.size()));
    setMask(shape);
    return true;
}

}  // namespace korvane

#include "platform/window/skin_host.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/core/qt_event_loop.h"
#include "platform/core/qt_text.h"
#include "platform/display/window_system.h"
#include "platform/window/skin_access.h"
#include "skin/hit_test.h"
#include "skin/skin.h"

namespace korvane {

namespace {

constexpr int FocusRingWidth = 2;

}  // namespace

SkinImageWidget::SkinImageWidget(TSkin& skin, SkinHost* owner)
    : QWidget(owner), skin_(skin), host_(owner) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinImageWidget::SetPicture(const Raster& picture, std::int32_t scale) {
    picture_ = &picture;
    scale_ = scale;
    resize(picture.Width() / scale, picture.Height() / scale);
    update();
    host_->Presented(*this);
}

void SkinImageWidget::BringToFront() {
    // The window's children are listed from back to front; images stay behind every control.
    for (QObject* child : parentWidget()->children()) {
        auto* control = qobject_cast<QWidget*>(child);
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
    // Skin coordinates are logical pixels. The picture has the skin's scale; at a device pixel
    // ratio between (1.25, 1.5) its 2x pixels are scaled down smoothly.
    QPainter painter(this);
    // Nothing is painted outside the window's shape: a translucent window shows the desktop
    // there.
    const QRegion shape = host_->mask();
    if (!shape.isEmpty()) painter.setClipRegion(shape.translated(-pos()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool shown = picture_ && !picture_->Empty();
    if (shown) {
        // A view of the skin's pixels, made at each paint: no copy of a whole picture is kept.
        QImage view(picture_->Data(), picture_->Width(), picture_->Height(), picture_->Stride(),
                    QImage::Format_BGR888);
        view.setDevicePixelRatio(scale_);
        painter.drawImage(rect(), view);
    }
    if (const auto outline = host_->FocusOutline(*this)) {
        // Skin coordinates, scaled like the picture.
        if (shown) {
            painter.scale(width() * double(scale_) / picture_->Width(),
                          height() * double(scale_) / picture_->Height());
        }
        const TColor ring = host_->look().focusRing;
        QPen pen(QColor(RedOf(ring), GreenOf(ring), BlueOf(ring)), FocusRingWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawPolygon(*outline);
    }
}

void SkinImageWidget::Feed(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // After a move by the window system Qt may still count the button as held: the release
    // went to the window system.
    const bool down =
        !host_->movedBySystem_ && (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
    skin_.MouseInput(at.x(), at.y(), down);
}

void SkinImageWidget::mousePressEvent(QMouseEvent* event) {
    host_->movedBySystem_ = false;
    host_->ClickActivate();
    host_->PointerPressed(*this, event->position().toPoint());
    Feed(event);
    // The window system moves the window while the button is held and keeps the release, so
    // the skin's drag ends here; where it refuses, the skin moves the window itself.
    if (skin_.Dragging() && host_->StartSystemMove()) {
        host_->movedBySystem_ = true;
        Feed(event);
        host_->EndClickActivation();
    }
}

void SkinImageWidget::mouseMoveEvent(QMouseEvent* event) {
    Feed(event);
}

void SkinImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    Feed(event);
    host_->movedBySystem_ = false;
    host_->EndClickActivation();
}

SkinHost::SkinHost(SkinWindowLook look, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), look_(look) {
    // Keys reach the elements through the window; a click on a skin leaves the focus where it
    // is (a key edit keeps capturing while its check boxes are clicked).
    setFocusPolicy(Qt::TabFocus);
    // A Wayland compositor takes a window's shape as its input region only: the pixels outside
    // it are left transparent instead.
    if (UnderWaylandCompositor(CurrentWindowSystem())) setAttribute(Qt::WA_TranslucentBackground);
    InstallSkinAccessibility();
}

SkinHost::~SkinHost() {
    DestroySkins();
}

ElementDescription SkinHost::Describe(const TSkin& skin, const TSkinButton& element) const {
    return look_.namer ? look_.namer->Describe(skin, element) : PlainDescription(element);
}

QString SkinHost::WindowMessage(std::string_view skinFile) const {
    if (!look_.namer) return {};
    const std::u16string text = look_.namer->WindowMessage(skinFile);
    return ToQString(text);
}

SkinHost* SkinHost::Of(const TSkin& skin) {
    const auto* image = dynamic_cast<const SkinImageWidget*>(skin.Image());
    return image ? &image->host() : nullptr;
}

SkinImage* SkinHost::CreateImage(TSkin& skin, TPoint position) {
    auto* image = new SkinImageWidget(skin, this);
    images_.push_back(image);
    image->move(position.X, position.Y);
    image->BringToFront();
    image->show();
    return image;
}

void SkinHost::DestroyImage(SkinImage* image) {
    auto* widget = static_cast<SkinImageWidget*>(image);
    if (!widget) return;
    std::erase(images_, widget);
    ForgetAccessible(widget->skin());
    if (focusImage_ == widget) {
        focusImage_ = nullptr;
        focusElement_ = nullptr;
    }
    // The widget leaves its parent as it goes.
    delete widget;
}

void SkinHost::ForgetAccessible(const TSkin& skin) {
    ForgetElements(*this, skin);
}

void SkinHost::Presented(SkinImageWidget& image) {
    AnnounceChanges(*this, image.skin());
}

bool SkinHost::ElementShown(const SkinImageWidget& image, const TSkinButton& element) const {
    if (!image.isVisible()) return false;
    // Device pictures are painted into the skin's pictures and then hidden as elements.
    const bool picture = Describe(image.skin(), element).role == AccessRole::Picture;
    if (!element.Visible && !picture) return false;
    const TRect& r = element.Area.Rect;
    const QPoint centre = image.pos() + QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    // Children are listed from back to front: a later image in front covers it.
    const QObjectList& children = this->children();
    for (auto it = children.rbegin(); it != children.rend() && *it != &image; ++it) {
        const auto* front = qobject_cast<const SkinImageWidget*>(*it);
        if (front && front->isVisible() && front->geometry().contains(centre)) return false;
    }
    return true;
}

bool SkinHost::ElementTakesFocus(const SkinImageWidget& image, const TSkinButton& element) const {
    return TakesFocus(element, Describe(image.skin(), element).role) &&
           ElementShown(image, element);
}

std::vector<QWidget*> SkinHost::FocusControls() const {
    std::vector<QWidget*> controls;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || qobject_cast<SkinImageWidget*>(child)) continue;
        if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
            controls.push_back(child);
        }
    }
    return controls;
}

std::vector<FocusStop> SkinHost::FocusRing() const {
    std::vector<FocusLayer> layers;
    for (QObject* child : children()) {
        const auto* image = qobject_cast<const SkinImageWidget*>(child);
        if (!image || !image->isVisible()) continue;
        layers.push_back(
            {&image->skin(), {image->x(), image->y()}, image->width(), image->height()});
    }
    std::vector<FocusStop> ring =
        ElementStops(layers, [this](const TSkin& skin, const TSkinButton& element) {
            return Describe(skin, element).role;
        });
    for (QWidget* control : FocusControls()) {
        const QRect g = control->geometry();
        ring.push_back({{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()},
                        nullptr,
                        nullptr,
                        control});
    }
    return ring;
}

std::optional<FocusStop> SkinHost::CurrentStop() const {
    // A native control of this window that has the focus is the current stop.
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this && !qobject_cast<SkinImageWidget*>(w)) {
            const QRect g = w->geometry();
            return FocusStop{{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()},
                             nullptr,
                             nullptr,
                             w};
        }
    }
    if (!focusElement_) return std::nullopt;
    const TRect& r = focusElement_->Area.Rect;
    const QPoint at = focusImage_->pos();
    return FocusStop{{r.Left + at.x(), r.Top + at.y(), r.Right + at.x(), r.Bottom + at.y()},
                     &focusImage_->skin(),
                     focusElement_,
                     nullptr};
}

SkinImageWidget* SkinHost::ImageOf(const TSkin* skin) const {
    const auto found =
        std::find_if(images_.begin(), images_.end(),
                     [skin](const SkinImageWidget* i) { return &i->skin() == skin; });
    return found == images_.end() ? nullptr : *found;
}

bool SkinHost::focusNextPrevChild(bool next) {
    ShowFocusRing(true);
    // Tab in a native control comes here too; a control that is being hidden hands the focus
    // on without a key.
    const QWidget* from = focusWidget();
    if (from && from != this && from->isVisible()) keyboardUsed_ = true;
    const std::optional<FocusStop> stop = NextStop(FocusRing(), CurrentStop(), !next);
    if (!stop) return false;
    if (stop->Element) {
        FocusElement(*ImageOf(stop->Skin), *stop->Element);
    } else {
        SetFocusElement(nullptr, nullptr);
        static_cast<QWidget*>(const_cast<void*>(stop->Control))->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void SkinHost::FocusElement(SkinImageWidget& image, const TSkinButton& element) {
    SetFocusElement(&image, &element);
    if (!hasFocus()) setFocus(Qt::TabFocusReason);
    AnnounceFocus(*this);
}

void SkinHost::SetFocusElement(SkinImageWidget* image, const TSkinButton* element) {
    if (focusImage_ == image && focusElement_ == element) return;
    SkinImageWidget* before = focusImage_;
    focusImage_ = image;
    focusElement_ = element;
    if (before) before->update();
    if (image) image->update();
}

void SkinHost::UpdateFocusRing() {
    if (focusImage_) focusImage_->update();
}

bool SkinHost::focusRingShown() const {
    return keyboardUsed_ && focusElement_ && hasFocus() &&
           ElementTakesFocus(*focusImage_, *focusElement_);
}

std::optional<QPolygon> SkinHost::FocusOutline(const SkinImageWidget& image) const {
    if (focusImage_ != &image || !focusRingShown()) return std::nullopt;
    // The pen straddles the outline: inset by a pixel it stays inside the element.
    const auto corners = ElementOutline(*focusElement_);
    QPolygon outline;
    outline << QPoint(corners[0].X + 1, corners[0].Y + 1)
            << QPoint(corners[1].X - 1, corners[1].Y + 1)
            << QPoint(corners[2].X - 1, corners[2].Y - 1)
            << QPoint(corners[3].X + 1, corners[3].Y - 1);
    return outline;
}

void SkinHost::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    UpdateFocusRing();
    AnnounceFocus(*this);
}

void SkinHost::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    UpdateFocusRing();
}

bool SkinHost::event(QEvent* event) {
    // Only keys the window takes itself: a key that a native control let through (Enter in an
    // edit) is no step of the keyboard through the elements.
    if (event->type() == QEvent::KeyPress && hasFocus()) ShowFocusRing(true);
    return QWidget::event(event);
}

void SkinHost::ShowFocusRing(bool shown) {
    if (keyboardUsed_ == shown) return;
    keyboardUsed_ = shown;
    UpdateFocusRing();
}

void SkinHost::PointerPressed(SkinImageWidget& image, QPoint at) {
    // The mouse hides the ring; the keyboard goes on from the element that was pressed.
    ShowFocusRing(false);
    for (const TSkinButton& element : image.skin().Buttons()) {
        if (HitTest(element.Area.Rect, element.SkewX, element.SkewY, at.x(), at.y()) &&
            ElementTakesFocus(image, element)) {
            return SetFocusElement(&image, &element);
        }
    }
}

void SkinHost::ClickLater(SkinImageWidget& image, const TSkinButton& element) {
    const QPointer<SkinImageWidget> alive(&image);
    QTimer::singleShot(0, this, [alive, &element] {
        if (alive) alive->skin().ClickElement(element);
    });
}

void SkinHost::StepLater(SkinImageWidget& image, const TSkinButton& element, int steps) {
    const QPointer<SkinImageWidget> alive(&image);
    QTimer::singleShot(0, this, [alive, &element, steps] {
        if (alive) alive->skin().StepElement(element, steps);
    });
}

bool SkinHost::StepByKey(int toward) {
    if (!focusElement_) return false;
    const TSkinButton& e = *focusElement_;
    // Sliders move the way their thumb looks: a reversed one counts down to the right.
    const int steps = e.Kind == TSkinButtonKind::sbkSlider && e.Reversed ? -toward : toward;
    if (e.Kind != TSkinButtonKind::sbkSlider && e.Kind != TSkinButtonKind::sbkSpin) return false;
    focusImage_->skin().StepElement(e, steps);
    return true;
}

void SkinHost::keyPressEvent(QKeyEvent* event) {
    // A native control of the window that lets a key through keeps it from the element.
    const bool onElement = focusElement_ && (!focusWidget() || focusWidget() == this);
    TSkin* skin = onElement ? &focusImage_->skin() : nullptr;
    switch (event->key()) {
        case Qt::Key_Escape:
            // Each window's close is its cancel.
            close();
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!skin) break;
            skin->ClickElement(*focusElement_);
            return;
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down: {
            const int toward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Up ? 1 : -1;
            if (onElement && StepByKey(toward)) return;
            // Elsewhere arrows move through the ring as Tab does.
            focusNextPrevChild(toward > 0);
            return;
        }
        case Qt::Key_Home:
        case Qt::Key_End: {
            if (!skin) break;
            const TSkinButton& e = *focusElement_;
            const bool end = event->key() == Qt::Key_End;
            if (e.Kind == TSkinButtonKind::sbkSpin) {
                skin->SetElementValue(e, end ? e.SpinMax : e.SpinMin);
            } else if (e.Kind == TSkinButtonKind::sbkSlider) {
                skin->SetElementValue(e, end ? e.SliderMax : e.SliderMin);
            }
            return;
        }
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

std::unique_ptr<Timer> SkinHost::CreateTimer() {
    return std::make_unique<QtTimer>();
}

std::int32_t SkinHost::DeviceScale() const {
    // Ratios between 1 and 2 use the 2x pictures, scaled down smoothly when shown.
    return devicePixelRatioF() > 1.0 ? 2 : 1;
}

std::string SkinHost::FontName() const {
    return font().family().toStdString();
}

bool SkinHost::IsForeground() const {
    return isActiveWindow() || clickActivated_;
}

void SkinHost::ClickActivate() {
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
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void SkinHost::SetBounds(const TRect& b) {
    // Equal minimum and maximum sizes: a tiling compositor floats the window at the skin's size
    // instead of stretching it into a tile.
    const QSize size(b.Width(), b.Height());
    if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
    // Moving only when the place changes leaves a window not yet placed to the window manager.
    if (pos() != QPoint(b.Left, b.Top)) move(b.Left, b.Top);
}

bool SkinHost::StartSystemMove() {
    QWindow* handle = windowHandle();
    return handle && handle->startSystemMove();
}

bool SkinHost::SetShape(const ShapeRegion* region) {
    if (!region) {
        clearMask();
        return true;
    }
    QRegion shape;
    std::vector<QRect> rects;
    rects.reserve(region->Rects.size());
    for (const TRect& r : region->Rects) rects.emplace_back(r.Left, r.Top, r.Width(), r.Height());
    shape.setRects(rects.data(), int(rects.size()));
    setMask(shape);
    return true;
}

}  // namespace korvane

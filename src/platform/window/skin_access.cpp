/*
 * Gives skin windows to Qt's accessibility: a factory makes a HostAccessible for each SkinHost,
 * whose children are every element of its skins followed by its native child widgets. An element's
 * interface is made on first demand by ElementInterface, registered with QAccessible and its id
 * kept in the host's accessibleIds map, keyed by the element's address. Element interfaces read
 * role, name, state and value live from the host and the TSkinButton, and defer presses and steps
 * through the host. AnnounceChanges compares each handed-out element with its last snapshot, and
 * ForgetElements must run before a skin's elements go.
 */
#include "platform/window/skin_access.h"

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QWindow>

#include "platform/core/qt_text.h"
#include "platform/window/skin_host.h"
#include "skin/skin.h"

namespace korvane {

namespace {

// Any value outside the listed roles falls back to a button.
QAccessible::Role QtRole(AccessRole role) {
    switch (role) {
        case AccessRole::PushButton:
            return QAccessible::Button;
        case AccessRole::CheckBox:
            return QAccessible::CheckBox;
        case AccessRole::RadioButton:
            return QAccessible::RadioButton;
        case AccessRole::Slider:
            return QAccessible::Slider;
        case AccessRole::SpinBox:
            return QAccessible::SpinBox;
        case AccessRole::PageTab:
            return QAccessible::PageTab;
        case AccessRole::Label:
            return QAccessible::StaticText;
        case AccessRole::Picture:
            return QAccessible::Graphic;
    }
    return QAccessible::Button;
}

// Only sliders and spin boxes report a value, get the value interface and offer increase and
// decrease instead of press.
bool HasValue(AccessRole role) {
    return role == AccessRole::Slider || role == AccessRole::SpinBox;
}

// A page tab counts as checkable, and its checked flag is also reported as selected.
bool Checkable(AccessRole role) {
    return role == AccessRole::CheckBox || role == AccessRole::RadioButton ||
           role == AccessRole::PageTab;
}

// One element of a skin. It refers to the element only while the skin lives: the window
// drops the interface when the skin goes.
class ElementAccessible : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleValueInterface {
public:
    // The snapshot taken here is the baseline, so the first AnnounceChanges reports only what
    // changed after the interface was created.
    ElementAccessible(SkinHost& host, SkinImageWidget& image, const TSkinButton& element)
        : host_(&host), image_(&image), element_(&element), last_(Snapshot()) {}

    // Valid while the host still maps this element's address; once ForgetElements erases the
    // entry, the interface reports invalid.
    bool isValid() const override { return host_->accessibleIds().contains(element_); }
    // An element is no QObject; its window and parent come from the host.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(host_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const ElementDescription d = Described();
        switch (t) {
            case QAccessible::Name:
                return ToQString(d.name);
            case QAccessible::Description:
                return ToQString(d.description);
            case QAccessible::Value:
                return HasValue(d.role) ? QString::number(Value()) : QString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // The element's rectangle is in image coordinates; mapToGlobal adds the image's place in the
    // window and the window's place on screen. For example, an element at (10, 20) in an image at
    // (5, 5) of a window at (100, 100) reports (115, 125).
    QRect rect() const override {
        const TRect& r = element_->Area.Rect;
        return QRect(image_->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
    }
    QAccessible::Role role() const override { return QtRole(Described().role); }

    // Invisible covers a hidden window as well as an element that ElementShown rejects, either
    // hidden or with its centre under a later image.
    QAccessible::State state() const override {
        const AccessRole role = Described().role;
        QAccessible::State s;
        s.disabled = !element_->Enabled;
        s.invisible = !host_->isVisible() || !host_->ElementShown(*image_, *element_);
        s.focusable = host_->ElementTakesFocus(*image_, *element_);
        // Focused needs both: the host's focused element is this one and the host widget itself
        // has the keyboard focus, not one of its native controls.
        s.focused = host_->focusedElement() == element_ && host_->hasFocus();
        s.checkable = Checkable(role);
        s.checked = s.checkable && element_->Checked;
        s.selectable = role == AccessRole::PageTab;
        s.selected = s.selectable && element_->Checked;
        return s;
    }

    // Anything but these two interface types, or a role without them, gets nullptr.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const AccessRole role = Described().role;
        if (type == QAccessible::ActionInterface && IsClickableRole(role)) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        if (type == QAccessible::ValueInterface && HasValue(role)) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override {
        if (HasValue(Described().role)) {
            return {increaseAction(), decreaseAction(), setFocusAction()};
        }
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        // Pressing may open a modal dialog or run an apply: it runs after the request has
        // been answered.
        if (name == pressAction()) {
            // Deferred through the host's timer, which checks that the image still exists before
            // clicking.
            host_->ClickLater(*image_, *element_);
        } else if (name == increaseAction() || name == decreaseAction()) {
            // Increase is one step up and decrease one step down.
            host_->StepLater(*image_, *element_, name == increaseAction() ? 1 : -1);
        } else if (name == setFocusAction()) {
            // The window is activated first so that FocusElement can give the host the keyboard
            // focus.
            host_->activateWindow();
            host_->FocusElement(*image_, *element_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return Value(); }
    // A value that does not convert to an integer is ignored; the skin itself applies the new
    // value.
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (ok) image_->skin().SetElementValue(*element_, v);
    }
    // The range comes from the spin fields for spin boxes and from the slider fields otherwise.
    QVariant maximumValue() const override {
        return IsSpin() ? element_->SpinMax : element_->SliderMax;
    }
    QVariant minimumValue() const override {
        return IsSpin() ? element_->SpinMin : element_->SliderMin;
    }
    QVariant minimumStepSize() const override { return 1; }

    // Tells assistive technology what changed since it last looked.
    void AnnounceChanges() {
        // A toggled check box, for example, differs only in checked, so a single state-change
        // event goes out with just that bit set.
        const State now = Snapshot();
        QAccessible::State changed;
        changed.checked = now.checked != last_.checked;
        changed.disabled = now.enabled != last_.enabled;
        changed.invisible = now.visible != last_.visible;
        const bool valueChanged = now.value != last_.value;
        const bool nameChanged = now.caption != last_.caption;
        // The baseline moves on whether or not any event is sent.
        last_ = now;
        if (changed.checked || changed.disabled || changed.invisible) {
            QAccessibleStateChangeEvent event(this, changed);
            QAccessible::updateAccessibility(&event);
        }
        // A value change on a role without a value is stored but not announced.
        if (valueChanged && HasValue(Described().role)) {
            QAccessibleValueChangeEvent event(this, now.value);
            QAccessible::updateAccessibility(&event);
        }
        if (nameChanged) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    // The fields compared between snapshots; the caption is held by value so that a later edit
    // shows as a difference.
    struct State {
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        int value = 0;
        std::u16string caption;
    };

    // Asked anew on each call, so role, name and description follow the host's namer as it is now.
    ElementDescription Described() const { return host_->Describe(image_->skin(), *element_); }
    bool IsSpin() const { return element_->Kind == TSkinButtonKind::sbkSpin; }
    int Value() const { return IsSpin() ? element_->SpinValue : element_->SliderPos; }
    State Snapshot() const {
        return {element_->Checked, element_->Enabled, element_->Visible, Value(),
                element_->Caption};
    }

    // Not owned: the host and image outlive the interface because ForgetElements drops it with its
    // skin.
    SkinHost* host_;
    SkinImageWidget* image_;
    const TSkinButton* element_;
    State last_;
};

// The elements of every skin in the order the skins were created, each skin's in file order,
// then the native controls.
class HostAccessible : public QAccessibleWidget {
public:
    explicit HostAccessible(SkinHost* host) : QAccessibleWidget(host, QAccessible::Window) {}

    // Counted in the same order that child walks.
    int childCount() const override {
        int count = 0;
        for (const SkinImageWidget* image : Host()->images()) {
            count += static_cast<int>(image->skin().Buttons().size());
        }
        return count + static_cast<int>(Controls().size());
    }

    // Each skin's element count is subtracted in turn. With skins of 3 and 5 elements, index 4
    // becomes the second skin's element 1, and index 8 the first native control.
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        auto at = static_cast<std::size_t>(index);
        for (SkinImageWidget* image : Host()->images()) {
            const ElementList elements = image->skin().Buttons();
            if (at < elements.size()) return ElementInterface(*Host(), *image, elements[at]);
            at -= elements.size();
        }
        const QList<QWidget*> controls = Controls();
        if (at < static_cast<std::size_t>(controls.size())) {
            return QAccessible::queryAccessibleInterface(controls[static_cast<qsizetype>(at)]);
        }
        return nullptr;
    }

    // Linear search that never creates an interface: an element without an id cannot match.
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only elements whose interfaces were handed out can be asked about.
        const auto& ids = Host()->accessibleIds();
        int index = 0;
        for (const SkinImageWidget* image : Host()->images()) {
            for (const TSkinButton& element : image->skin().Buttons()) {
                const auto found = ids.find(&element);
                if (found != ids.end() &&
                    QAccessible::accessibleInterface(found->second) == child) {
                    return index;
                }
                ++index;
            }
        }
        for (QWidget* control : Controls()) {
            if (QAccessible::queryAccessibleInterface(control) == child) return index;
            ++index;
        }
        return -1;
    }

    // Searched from the last index down, so native controls and later images win over earlier ones
    // where they overlap. Each call to child creates the element's interface if it has none yet.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* c = child(i);
            if (c && !c->state().invisible && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }

    // Without a focused element, or when focus is in a native control, the default widget lookup
    // answers.
    QAccessibleInterface* focusChild() const override {
        SkinHost* host = Host();
        if (host->focusedElement() && host->hasFocus()) {
            return ElementInterface(*host, *host->focusedImage(), *host->focusedElement());
        }
        return QAccessibleWidget::focusChild();
    }

private:
    SkinHost* Host() const { return static_cast<SkinHost*>(widget()); }
    // Direct children that are not windows and not skin images, in the order Qt lists them.
    QList<QWidget*> Controls() const {
        QList<QWidget*> controls;
        for (QWidget* child : Host()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && !qobject_cast<SkinImageWidget*>(child)) {
                controls.push_back(child);
            }
        }
        return controls;
    }
};

// Any object that is not a SkinHost gets nullptr.
QAccessibleInterface* SkinWindowFactory(const QString&, QObject* object) {
    if (auto* host = qobject_cast<SkinHost*>(object)) return new HostAccessible(host);
    return nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
    // The static's initializer runs once, so every SkinHost may call this without installing the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(SkinWindowFactory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* ElementInterface(SkinHost& host, SkinImageWidget& image,
                                       const TSkinButton& element) {
    auto& ids = host.accessibleIds();
    // An element already handed out gets the same registered interface back.
    if (const auto found = ids.find(&element); found != ids.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    auto* created = new ElementAccessible(host, image, element);
    // The id is stored under the element's address so that later calls, isValid and ForgetElements
    // find it.
    ids[&element] = QAccessible::registerAccessibleInterface(created);
    return created;
}

void AnnounceFocus(SkinHost& host) {
    // Nothing happens while no assistive technology is active, so no interface is created then.
    if (!QAccessible::isActive() || !host.focusedElement() || !host.hasFocus()) return;
    QAccessibleEvent event(ElementInterface(host, *host.focusedImage(), *host.focusedElement()),
                           QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void AnnounceChanges(SkinHost& host, const TSkin& skin) {
    if (!QAccessible::isActive()) return;
    // Only elements whose interfaces were handed out are checked; the others have no snapshot to
    // compare.
    for (const TSkinButton& element : skin.Buttons()) {
        const auto found = host.accessibleIds().find(&element);
        if (found == host.accessibleIds().end()) continue;
        // The map only ever holds ids of ElementAccessible objects registered by ElementInterface.
        static_cast<ElementAccessible*>(QAccessible::accessibleInterface(found->second))
            ->AnnounceChanges();
    }
}

// The map is keyed by address, so an entry left behind would be found by any later element placed
// at the same address.
void ForgetElements(SkinHost& host, const TSkin& skin) {
    auto& ids = host.accessibleIds();
    for (const TSkinButton& element : skin.Buttons()) {
        const auto found = ids.find(&element);
        if (found == ids.end()) continue;
        const unsigned id = found->second;
        // The map entry goes first, so the interface is no longer listed when Qt deletes it.
        ids.erase(found);
        QAccessible::deleteAccessibleInterface(id);
    }
}

}  // namespace korvane

#include "ui/skinned_menu.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "ui/place_control.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace {

// Items are this many pixels narrower than the element the menu opens at.
constexpr std::int64_t ElementWidthBesideItems = 19;
const char* const RouterName = "skinnedMenuRouter";

// The child of a prepared menu that holds the routing connections of its leaves. It also
// watches the menu and its submenus so that only the left button chooses items; other buttons
// pressed on a menu do nothing, and outside it they still close it.
class MenuRouter : public QObject {
public:
    explicit MenuRouter(QMenu& menu) : QObject(&menu) { setObjectName(RouterName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* menu = static_cast<QWidget*>(watched);
        return mouse->button() != Qt::LeftButton &&
               menu->rect().contains(mouse->position().toPoint());
    }
};

// Gives every item of the menus it is set on the width of the element the menu opens at and a
// fixed height. Drawing stays Fusion's, whose menus follow the palette on every desktop.
class SkinnedMenuStyle : public QProxyStyle {
public:
    explicit SkinnedMenuStyle(QObject* owner) : QProxyStyle(QStringLiteral("Fusion")) {
        setParent(owner);
    }

    void SetItemWidth(int width) { itemWidth_ = width; }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const QSize proposed = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type != CT_MenuItem) return proposed;
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const bool separator = item && item->menuItemType == QStyleOptionMenuItem::Separator;
        return {itemWidth_, separator ? proposed.height() : SkinnedMenuItemHeight};
    }

    // Fusion lightens the menu's background; the skin's colour is shown as it is.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelMenu) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->setBrush(option->palette.window());
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    int itemWidth_ = SkinnedMenuMinimumItemWidth;
};

// The menu and its submenus at any depth.
template <typename Visit>
void ForEachMenu(QMenu& menu, const Visit& visit) {
    visit(menu);
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu()) ForEachMenu(*submenu, visit);
    }
}

int ItemWidth(const TRect& area, int screenWidth) {
    const std::int64_t width = std::int64_t{area.Right} - area.Left - ElementWidthBesideItems;
    return static_cast<int>(std::clamp<std::int64_t>(
        width, SkinnedMenuMinimumItemWidth, std::max(screenWidth, SkinnedMenuMinimumItemWidth)));
}

int ScreenWidthAt(QPoint point, const QWidget& near) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = near.screen();
    return screen ? screen->availableGeometry().width() : SkinnedMenuMinimumItemWidth;
}

QPalette MenuPalette(const TSkinButton& element) {
    const QColor back = ToQColor(element.BackColor);
    const QColor text = ToQColor(element.TextColor);
    const QColor muted((back.red() + text.red()) / 2, (back.green() + text.green()) / 2,
                       (back.blue() + text.blue()) / 2);
    QPalette palette;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, back);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, muted);
    }
    palette.setColor(QPalette::Mid, muted);
    palette.setColor(QPalette::Highlight, ToQColor(AccentColour));
    palette.setColor(QPalette::HighlightedText, back);
    return palette;
}

}  // namespace

bool PrepareSkinnedMenu(QMenu& menu, MenuClickHandler clickHandler) {
    if (menu.actions().isEmpty()) return false;
    // A new router replaces the connections of an earlier preparation, so no leaf calls twice.
    delete menu.findChild<QObject*>(RouterName, Qt::FindDirectChildrenOnly);
    auto* router = new MenuRouter(menu);
    auto handler = std::make_shared<const MenuClickHandler>(std::move(clickHandler));

    auto* style = dynamic_cast<SkinnedMenuStyle*>(menu.style());
    if (!style) style = new SkinnedMenuStyle(&menu);
    ForEachMenu(menu, [&](QMenu& each) {
        each.setStyle(style);
        each.installEventFilter(router);
        for (QAction* item : each.actions()) {
            if (item->menu() || item->isSeparator()) continue;
            QObject::connect(item, &QAction::triggered, router, [item, handler] {
                if (*handler) (*handler)(item);
            });
        }
    });
    return true;
}

void PopupAtElement(QMenu& menu, const TSkin& skin, const TSkinButton& element) {
    const auto* image = dynamic_cast<const QWidget*>(skin.Image());
    if (!image || menu.actions().isEmpty()) return;
    const TRect& area = element.Area.Rect;
    const QPoint at = image->mapToGlobal(QPoint(area.Left + 1, area.Bottom));
    if (auto* style = dynamic_cast<SkinnedMenuStyle*>(menu.style())) {
        style->SetItemWidth(ItemWidth(area, ScreenWidthAt(at, *image)));
        const QPalette palette = MenuPalette(element);
        const QFont font = image->window()->font();
        ForEachMenu(menu, [&](QMenu& each) {
            each.setStyle(style);  // setting it again makes the menu measure its items anew
            each.setPalette(palette);
            each.setFont(font);
        });
    }
    menu.exec(at);
}

}  // namespace korvane

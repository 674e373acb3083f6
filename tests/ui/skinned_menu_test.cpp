// Skinned pop-up menus on a real skin window under the offscreen platform: which items reach
// the handler, the items' sizes, where the menu opens and how it looks.

#include "ui/skinned_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/skin_host.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

// This is the offset of the skin's picture inside the host window. It is passed to CreateSkin and
// added to the expected screen position in the placement test.
constexpr int ImageLeft = 7;
constexpr int ImageTop = 5;

// One, More > (Two, Deeper > Five), separator, Four.
struct SmallMenu {
    // The items form two levels: More holds Two and the submenu Deeper, whose only item is Five.
    // The raw pointers are owned by the menus and stay valid as long as `menu` does.
    SmallMenu() {
        one = menu.addAction(QStringLiteral("One"));
        more = menu.addMenu(QStringLiteral("More"));
        two = more->addAction(QStringLiteral("Two"));
        deeper = more->addMenu(QStringLiteral("Deeper"));
        five = deeper->addAction(QStringLiteral("Five"));
        separator = menu.addSeparator();
        four = menu.addAction(QStringLiteral("Four"));
    }
    QMenu menu;
    QAction* one;
    QMenu* more;
    QAction* two;
    QMenu* deeper;
    QAction* five;
    QAction* separator;
    QAction* four;
};

// Opens the menu at the element and runs `whileOpen` inside the menu's loop; whatever is still
// open afterwards is closed, so that the call returns.
void PopupAndRun(QMenu& menu, const TSkin& skin, const TSkinButton& element,
                 const std::function<void()>& whileOpen) {
    // The zero-delay single shot fires only once PopupAtElement runs the menu's event loop. If
    // nothing opens, the call returns first, and destroying the timer drops the callback, which is
    // how the tests observe that no menu appeared.
    QTimer timer;
    timer.setSingleShot(true);
    // After whileOpen, every active popup, submenus included, is closed so that the menu's loop
    // ends even when no item was chosen.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        whileOpen();
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    timer.start(0);
    PopupAtElement(menu, skin, element);
}

// Points at the item and clicks it, as a user does.
void ClickItem(QMenu& menu, QAction* item, Qt::MouseButton button = Qt::LeftButton) {
    // The item's centre is computed in the menu's own coordinates. Moving there before clicking
    // lets hover highlight the item and open a submenu, as a real pointer would.
    const QPoint at = menu.actionGeometry(item).center();
    QTest::mouseMove(&menu, at);
    QTest::mouseClick(&menu, button, {}, at);
}

class SkinnedMenuTest : public testing::Test {
protected:
    void SetUp() override {
        // Elements 120, 12 and 160 pixels wide on the synthetic 200 x 120 skin.
        test::WriteSyntheticSkin(dir_,
                                 {"Pick,20,30,120,25", "Narrow,150,30,12,25", "Wide,10,70,160,20"});
        // The host owns the skin, so the raw pointer stays valid for the whole test.
        skin_ = CreateSkin(dir_.folder(), "skin.ini", host_, nullptr, ImageLeft, ImageTop);
        ASSERT_TRUE(skin_);
        // The placement test expects positions relative to this host geometry.
        host_.setGeometry(100, 80, 220, 140);
        host_.show();
        // Popups are placed relative to the window, so the tests wait until it is actually shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
    }

    // There is no null check, so each name passed here must be one of the three elements written
    // in SetUp.
    const TSkinButton& Element(const char* name) const { return *skin_->FindButton(name); }

    test::TempDir dir_;
    SkinHost host_;
    TSkin* skin_ = nullptr;  // owned by the host
};

TEST_F(SkinnedMenuTest, EmptyMenuIsNotPreparedAndNothingOpensWithoutItemsOrImage) {
    QMenu empty;
    // The child count is taken before preparing, to show that a rejected preparation adds no
    // helper objects.
    const auto children = empty.children().size();
    int calls = 0;
    // A menu without items is refused and left as it was: no style is set and no children are
    // added.
    EXPECT_FALSE(PrepareSkinnedMenu(empty, [&](QAction*) { ++calls; }));
    EXPECT_FALSE(empty.testAttribute(Qt::WA_SetStyle));
    EXPECT_EQ(empty.children().size(), children);

    bool opened = false;
    PopupAndRun(empty, *skin_, Element("Pick"), [&] { opened = true; });
    EXPECT_FALSE(opened);

    SmallMenu m;
    ASSERT_TRUE(PrepareSkinnedMenu(m.menu, [&](QAction*) { ++calls; }));
    // The test treats the skin from ReadSkin as one without its picture. Popping up on it must
    // open nothing, even for a prepared menu with items.
    const auto imageless = ReadSkin(dir_.folder(), "skin.ini");
    ASSERT_TRUE(imageless);
    PopupAndRun(m.menu, *imageless, Element("Pick"), [&] { opened = true; });
    EXPECT_FALSE(opened);
    // The handler is never called in either case.
    EXPECT_EQ(calls, 0);
}

TEST_F(SkinnedMenuTest, LeftClickedLeavesReachTheHandlerAndSubmenuItemsOnlyOpen) {
    SmallMenu m;
    std::vector<QAction*> chosen;
    ASSERT_TRUE(PrepareSkinnedMenu(m.menu, [&](QAction* item) { chosen.push_back(item); }));

    struct Case {
        std::vector<std::pair<QMenu*, QAction*>> clicks;
        Qt::MouseButton button;
        std::vector<QAction*> chosen;  // none: the menu stays open
    };
    // Each case lists its clicks in order. A left click on a leaf reaches the handler once, and a
    // click on a submenu's title only opens the submenu. Right and middle clicks choose nothing
    // and leave the menu open.
    const Case cases[] = {
        {{{&m.menu, m.four}}, Qt::LeftButton, {m.four}},
        {{{&m.menu, m.more->menuAction()}, {m.more, m.two}}, Qt::LeftButton, {m.two}},
        {{{&m.menu, m.more->menuAction()}, {m.more, m.deeper->menuAction()}, {m.deeper, m.five}},
         Qt::LeftButton,
         {m.five}},
        {{{&m.menu, m.more->menuAction()}, {m.more, m.deeper->menuAction()}}, Qt::LeftButton, {}},
        {{{&m.menu, m.four}}, Qt::RightButton, {}},
        {{{&m.menu, m.more->menuAction()}, {m.more, m.two}}, Qt::MiddleButton, {}},
    };
    for (const Case& c : cases) {
        chosen.clear();
        // This starts true and is ANDed with each wait, so any submenu that never appears fails
        // the case.
        bool submenusOpened = true;
        bool stayedOpen = false;
        PopupAndRun(m.menu, *skin_, Element("Pick"), [&] {
            for (const auto& [menu, item] : c.clicks) {
                // Submenus open on hover whatever the button.
                ClickItem(*menu, item, c.button);
                if (QMenu* submenu = item->menu()) {
                    submenusOpened =
                        submenusOpened && QTest::qWaitFor([&] { return submenu->isVisible(); });
                }
            }
            // This must be read inside the loop, because PopupAndRun closes every popup before it
            // returns.
            stayedOpen = m.menu.isVisible();
        });
        const auto what =
            std::to_string(c.clicks.size()) + " clicks, button " + std::to_string(int(c.button));
        EXPECT_TRUE(submenusOpened) << what;
        EXPECT_EQ(chosen, c.chosen) << what;
        // A chosen item closes the menu, and a case with nothing chosen must have left it open.
        EXPECT_EQ(stayedOpen, c.chosen.empty()) << what;
    }
}

TEST_F(SkinnedMenuTest, PreparingAgainReplacesTheRouting) {
    SmallMenu m;
    std::vector<QAction*> first, second;
    ASSERT_TRUE(PrepareSkinnedMenu(m.menu, [&](QAction* item) { first.push_back(item); }));
    // Preparing a second time must replace the first handler rather than add a second one.
    ASSERT_TRUE(PrepareSkinnedMenu(m.menu, [&](QAction* item) { second.push_back(item); }));
    for (QAction* item : {m.one, m.more->menuAction(), m.two, m.deeper->menuAction(), m.five,
                          m.separator, m.four}) {
        // trigger() fires every action directly, including submenu titles and the separator. Only
        // the four leaves must reach the handler, in the order they were triggered.
        item->trigger();
    }
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<QAction*>{m.one, m.two, m.five, m.four}));
}

TEST_F(SkinnedMenuTest, ItemsTakeTheWidthOfEachElementAndAFixedHeight) {
    QMenu plain;
    // A plain Fusion menu with the host's font gives the separator height that the skinned menu is
    // expected to keep. The assertion makes sure a separator can be told apart from an item by its
    // height.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    plain.setStyle(fusion.get());
    plain.setFont(host_.font());
    plain.addAction(QStringLiteral("One"));
    QAction* plainSeparator = plain.addSeparator();
    plain.addAction(QStringLiteral("Four"));
    const int separatorHeight = plain.actionGeometry(plainSeparator).height();
    ASSERT_NE(separatorHeight, SkinnedMenuItemHeight);

    SmallMenu m;
    ASSERT_TRUE(PrepareSkinnedMenu(m.menu, [](QAction*) {}));
    struct Case {
        const char* element;
        int itemWidth;
    };
    // The item width is the element's width minus 19: 120 gives 101 and 160 gives 141. The
    // 12-pixel element falls below the minimum, so its items take SkinnedMenuMinimumItemWidth.
    for (const Case c :
         {Case{"Pick", 101}, Case{"Narrow", SkinnedMenuMinimumItemWidth}, Case{"Wide", 141}}) {
        PopupAndRun(m.menu, *skin_, Element(c.element), [&] {
            for (QAction* item : {m.one, m.more->menuAction(), m.four}) {
                // Items at every level, both submenus included, share the width taken from the
                // element the top menu opened on.
                EXPECT_EQ(m.menu.actionGeometry(item).size(), QSize(c.itemWidth, 19))
                    << c.element << " " << item->text().toStdString();
            }
            EXPECT_EQ(m.more->actionGeometry(m.two).size(), QSize(c.itemWidth, 19)) << c.element;
            EXPECT_EQ(m.deeper->actionGeometry(m.five).size(), QSize(c.itemWidth, 19)) << c.element;
            EXPECT_EQ(m.menu.actionGeometry(m.separator).size(),
                      QSize(c.itemWidth, separatorHeight))
                << c.element;
        });
    }
}

TEST_F(SkinnedMenuTest, OpensOnePixelRightOfTheElementOnItsBottomEdge) {
    SmallMenu m;
    ASSERT_TRUE(PrepareSkinnedMenu(m.menu, [](QAction*) {}));
    struct Case {
        const char* element;
        QPoint corner;  // in the skin's picture
    };
    // The corner is one pixel right of the element's left edge, on its bottom edge: Pick at (20,
    // 30) with size 120 x 25 gives (21, 55), and Wide at (10, 70) with size 160 x 20 gives (11,
    // 90).
    for (const Case c : {Case{"Pick", {21, 55}}, Case{"Wide", {11, 90}}}) {
        QPoint opened;
        PopupAndRun(m.menu, *skin_, Element(c.element),
                    [&] { opened = m.menu.geometry().topLeft(); });
        // The expected point is in screen coordinates. For Pick it is host (100, 80) plus picture
        // offset (7, 5) plus corner (21, 55), which gives (128, 140).
        EXPECT_EQ(opened, host_.geometry().topLeft() + QPoint(ImageLeft, ImageTop) + c.corner)
            << c.element;
    }
}

TEST_F(SkinnedMenuTest, MenuTakesTheElementsColoursAndTheWindowsFont) {
    // The font is changed on the host before preparing, so the menu and its submenu must take the
    // window's font.
    QFont font = host_.font();
    font.setFamily(QStringLiteral("Liberation Serif"));
    host_.setFont(font);
    SmallMenu m;
    ASSERT_TRUE(PrepareSkinnedMenu(m.menu, [](QAction*) {}));
    QImage shot;
    PopupAndRun(m.menu, *skin_, Element("Pick"), [&] {
        // Making One the active item lets a single grab show both the normal colour and the active
        // colour.
        m.menu.setActiveAction(m.one);
        shot = m.menu.grab().toImage();
    });
    ASSERT_FALSE(shot.isNull());
    // The sample point is four pixels in from the item's right edge, at mid-height, which is
    // beside these short captions rather than on them.
    const auto besideCaption = [](QRect item) {
        return QPoint(item.right() - 4, item.center().y());
    };
    // The synthetic normal picture under the element's centre (80, 42) is red 80, green 42.
    EXPECT_EQ(shot.pixelColor(besideCaption(m.menu.actionGeometry(m.four))), QColor(80, 42, 10));
    // The active item takes a different colour from the skin than the normal items do.
    EXPECT_EQ(shot.pixelColor(besideCaption(m.menu.actionGeometry(m.one))), QColor(28, 168, 204));
    EXPECT_EQ(m.menu.font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(m.more->font().family(), QStringLiteral("Liberation Serif"));
}

}  // namespace
}  // namespace korvane

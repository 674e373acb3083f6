// Skin windows from the keyboard and through Qt accessibility, under the offscreen platform:
// the focus ring, keys acting as clicks, and each element as an accessible child with its
// role, name, states, actions and value.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "platform/window/skin_host.h"
#include "skin/skin.h"
#include "skin_fixtures.h"
#include "ui/element_names.h"
#include "ui/place_control.h"
#include "ui/skin_names.h"

namespace korvane {
namespace {

using Names = std::vector<std::string>;

// A window with one skin that has an element of every role, named from the table.
class SkinAccessTest : public testing::Test {
protected:
    void SetUp() override {
        test::WriteSyntheticSkin(
            dir_, {"BUTTON_OK,10,10,40,20", "Profile2,60,10,40,20", "Profile 2 name,110,10,60,20",
                   "Mode Settings,10,40,40,20", "Enhance pointer precision,60,40,20,20",
                   "Spin scroll speed,90,40,60,20", "DPI3,10,70,100,10", "MouseImage,120,70,30,30",
                   "Software Version,10,95,60,20"});
        skin_ = CreateSkin(
            dir_.path().string() + "/", "skin.ini", host_,
            [this](TSkin*, const TSkinButton* e) { clicks_.push_back(e->Name); }, 0, 0);
        ASSERT_TRUE(skin_);
        skin_->MakeCheck("Mode Settings", 1);
        skin_->MakeCheck("Enhance pointer precision", -1);
        skin_->MakeSpin("Spin scroll speed", 1, 10, 3, true, u"");
        skin_->MakeSlider("DPI3", 0, 5, 2, false, true, false);
        skin_->SetCaption("Profile 2 name", u"Shooter");
        skin_->SetEnabled("Profile 2 name", false);
        skin_->SetEnabled("Software Version", false);
        skin_->SetVisible("MouseImage", false);
        host_.resize(200, 120);
    }
    void ShowActive() {
        host_.show();
        host_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    }
    QAccessibleInterface* Window() { return QAccessible::queryAccessibleInterface(&host_); }
    // The accessible child with this name.
    QAccessibleInterface* Child(const QString& name) {
        QAccessibleInterface* window = Window();
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            if (child && child->text(QAccessible::Name) == name) return child;
        }
        return nullptr;
    }
    std::string Focused() const {
        return host_.focusedElement() ? host_.focusedElement()->Name : std::string();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&host_, key, modifiers);
    }

    ElementNames table_{Language::English};
    test::TempDir dir_;
    SkinHost host_{SkinWindowLook{&table_}};
    TSkin* skin_ = nullptr;
    Names clicks_;
};

TEST_F(SkinAccessTest, EveryElementIsAChildWithItsRoleNameAndStates) {
    ShowActive();
    QAccessibleInterface* window = Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->childCount(), 9);
    struct Case {
        QString name;
        QAccessible::Role role;
        bool disabled, invisible, checkable, focusable;
    };
    const Case cases[] = {
        {"OK", QAccessible::Button, false, false, false, true},
        {"Profile 2, Shooter", QAccessible::Button, false, false, false, true},
        {"Shooter", QAccessible::StaticText, true, false, false, false},
        {"DPI colours", QAccessible::PageTab, false, false, true, true},
        {"Enhance pointer precision", QAccessible::CheckBox, false, false, true, true},
        {"Scroll speed", QAccessible::SpinBox, false, false, false, true},
        {"DPI level 3", QAccessible::Slider, false, false, false, true},
        // Device pictures are drawn into the skin and stay seen though hidden as elements.
        {"The mouse", QAccessible::Graphic, false, false, false, false},
        {"Software version", QAccessible::StaticText, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* child = Child(c.name);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->role(), c.role);
        EXPECT_EQ(child->parent(), window);
        EXPECT_EQ(window->child(window->indexOfChild(child)), child);
        const QAccessible::State s = child->state();
        EXPECT_EQ(bool(s.disabled), c.disabled);
        EXPECT_EQ(bool(s.invisible), c.invisible);
        EXPECT_EQ(bool(s.checkable), c.checkable);
        EXPECT_EQ(bool(s.focusable), c.focusable);
    }
    // Screen rectangles follow the elements.
    EXPECT_EQ(Child("OK")->rect(), QRect(host_.mapToGlobal(QPoint(10, 10)), QSize(40, 20)));
    skin_->SetChecked("Mode Settings", true);
    EXPECT_TRUE(Child("DPI colours")->state().checked);
    EXPECT_FALSE(Child("Enhance pointer precision")->state().checked);
}

TEST_F(SkinAccessTest, PressActionClicksAsTheMouseDoes) {
    ShowActive();
    QAccessibleActionInterface* ok = Child("OK")->actionInterface();
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->actionNames().contains(QAccessibleActionInterface::pressAction()));
    ok->doAction(QAccessibleActionInterface::pressAction());
    // The press runs after the request is answered.
    EXPECT_TRUE(clicks_.empty());
    QCoreApplication::processEvents();
    Child("Enhance pointer precision")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    Child("DPI level 3")->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks_, (Names{"BUTTON_OK", "Enhance pointer precision", "DPI3"}));
    EXPECT_TRUE(skin_->IsChecked("Enhance pointer precision"));
    EXPECT_EQ(skin_->FindButton("DPI3")->SliderPos, 3);
    // Labels and pictures have no action; a disabled element takes no press.
    EXPECT_EQ(Child("Software version")->actionInterface(), nullptr);
    skin_->SetEnabled("BUTTON_OK", false);
    ok->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks_.size(), 3u);
}

TEST_F(SkinAccessTest, SettingTheValueActsAsTheUserWould) {
    ShowActive();
    QAccessibleValueInterface* spin = Child("Scroll speed")->valueInterface();
    QAccessibleValueInterface* slider = Child("DPI level 3")->valueInterface();
    ASSERT_TRUE(spin && slider);
    EXPECT_EQ(Child("OK")->valueInterface(), nullptr);
    EXPECT_EQ(spin->currentValue().toInt(), 3);
    EXPECT_EQ(spin->minimumValue().toInt(), 1);
    EXPECT_EQ(spin->maximumValue().toInt(), 10);
    EXPECT_EQ(spin->minimumStepSize().toInt(), 1);
    EXPECT_EQ(Child("Scroll speed")->text(QAccessible::Value), "3");
    spin->setCurrentValue(12);
    slider->setCurrentValue(4);
    slider->setCurrentValue(4);  // unchanged: nobody is told
    EXPECT_EQ(clicks_, (Names{"Spin scroll speed", "DPI3"}));
    EXPECT_EQ(skin_->FindButton("Spin scroll speed")->SpinValue, 10);
    EXPECT_EQ(skin_->FindButton("Spin scroll speed")->Caption, u"10");
    EXPECT_EQ(slider->currentValue().toInt(), 4);
}

TEST_F(SkinAccessTest, TabWalksTheRingInReadingOrderAndKeysClick) {
    QLineEdit edit(&host_);
    ASSERT_TRUE(PlaceControl(skin_, "Profile2", &edit, -1, -1));
    EXPECT_EQ(edit.accessibleName(), "Profile 2, Shooter");
    ShowActive();
    // Activation gives the first native control the focus, as on any window.
    EXPECT_EQ(QApplication::focusWidget(), &edit);
    EXPECT_FALSE(host_.focusRingShown());
    Names order;
    for (int i = 0; i < 7; ++i) {
        Key(Qt::Key_Tab);
        order.push_back(QApplication::focusWidget() == &edit ? "edit" : Focused());
    }
    // Enabled, visible, clickable stops: labels and pictures are left out, the edit that
    // covers "Profile2" takes its place; the ring goes round.
    EXPECT_EQ(order, (Names{"Mode Settings", "Enhance pointer precision", "Spin scroll speed",
                            "DPI3", "BUTTON_OK", "edit", "Mode Settings"}));
    EXPECT_TRUE(host_.focusRingShown());
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "DPI3");
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Home);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Key(Qt::Key_Up);
    Key(Qt::Key_End);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Key(Qt::Key_Space);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);  // a checked radio button drops the click, as with the mouse
    EXPECT_EQ(clicks_, (Names{"DPI3", "DPI3", "DPI3", "Spin scroll speed", "Spin scroll speed",
                              "Enhance pointer precision", "Mode Settings"}));
    EXPECT_EQ(skin_->FindButton("DPI3")->SliderPos, 0);
    EXPECT_EQ(skin_->FindButton("Spin scroll speed")->SpinValue, 10);
    EXPECT_TRUE(skin_->IsChecked("Mode Settings"));
    // The focus stays on the element that was clicked.
    EXPECT_EQ(Focused(), "Mode Settings");
    EXPECT_EQ(Window()->focusChild(), Child("DPI colours"));
    EXPECT_TRUE(Child("DPI colours")->state().focused);
}

// The ring follows the keyboard only: a mouse press hides it and moves the keyboard to the
// pressed element, and a key that a native control lets through (Enter in an edit) shows none.
TEST_F(SkinAccessTest, TheRingShowsAfterKeysOnlyAndOnTheElementLastPressed) {
    QLineEdit edit(&host_);
    ASSERT_TRUE(PlaceControl(skin_, "Profile2", &edit, -1, -1));
    ShowActive();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "Mode Settings");
    EXPECT_TRUE(host_.focusRingShown());

    QWidget* image = host_.images().front();
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(30, 20));  // "BUTTON_OK"
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_FALSE(host_.focusRingShown());
    EXPECT_EQ(Focused(), "BUTTON_OK");
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "DPI3");
    EXPECT_TRUE(host_.focusRingShown());

    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));  // the background
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(Focused(), "DPI3");
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Return);
    host_.setFocus();
    EXPECT_TRUE(host_.hasFocus());
    EXPECT_FALSE(host_.focusRingShown());
}

TEST_F(SkinAccessTest, ElementsBehindAnotherSkinAreHiddenAndSkipped) {
    // A second skin over the lower half, as a page lies over the frame.
    TSkin* page = CreateSkin(dir_.path().string() + "/", "skin.ini", host_, nullptr, 0, 60);
    ASSERT_TRUE(page);
    ShowActive();
    EXPECT_TRUE(Child("DPI level 3")->state().invisible);
    Names seen;
    for (int i = 0; i < 12; ++i) {
        Key(Qt::Key_Tab);
        if (host_.focusedImage() && &host_.focusedImage()->skin() == skin_) {
            seen.push_back(Focused());
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "DPI3"), 0);
    EXPECT_GT(std::count(seen.begin(), seen.end(), "BUTTON_OK"), 0);
    // A skin that goes takes its elements and the focus with it.
    const int before = Window()->childCount();
    host_.DestroySkin(page);
    EXPECT_EQ(Window()->childCount(), before - 9);
}

// The question dialog's OK button is read as its picture labels it; the same element of
// another skin in the window stays "OK".
TEST_F(SkinAccessTest, DialogButtonsAreNamedAsTheirPicturesLabelThem) {
    const std::string dialogFile(skin_names::DeleteMacroWarningFile);
    std::filesystem::copy_file(dir_.path() / "skin.ini", dir_.path() / dialogFile);
    ASSERT_TRUE(CreateSkin(dir_.path().string() + "/", dialogFile, host_, nullptr, 0, 60));
    ShowActive();
    ASSERT_TRUE(Child("Delete"));
    EXPECT_EQ(Child("Delete")->role(), QAccessible::Button);
    EXPECT_TRUE(Child("OK"));
}

TEST_F(SkinAccessTest, EscapeClosesTheWindow) {
    ShowActive();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(host_.isVisible());
}

}  // namespace
}  // namespace korvane

// The Qt skin window under the offscreen platform: real Qt mouse events reach the skin, and
// the skinned dialog returns the result of the button that ends it.

#include "platform/window/skin_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/window/qt_text_renderer.h"
#include "skin/skin.h"
#include "ui/form_hint.h"
#include "ui/place_control.h"

namespace korvane {
namespace {

const std::string DemoFolder = KORVANE_DEMO_SKIN_DIR "/";

QWidget* ImageOf(const TSkin& skin) {
    return dynamic_cast<QWidget*>(skin.Image());
}

void Click(QWidget* image, QPoint at) {
    QTest::mouseMove(image, at);
    QTest::mousePress(image, Qt::LeftButton, {}, at);
    QTest::mouseRelease(image, Qt::LeftButton, {}, at);
}

TEST(SkinHost, RealMouseEventsReachTheClickCallback) {
    SkinHost host;
    std::vector<std::string> clicks;
    TSkin* skin = CreateSkin(
        DemoFolder, "demo.ini", host,
        [&](TSkin*, const TSkinButton* e) { clicks.push_back(e->Name); }, 0, 0);
    ASSERT_TRUE(skin);
    host.resize(skin->BackBuffer().Width(), skin->BackBuffer().Height());
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    Click(ImageOf(*skin), {30, 70});
    Click(ImageOf(*skin), {100, 95});  // the background
    Click(ImageOf(*skin), {120, 70});
    EXPECT_EQ(clicks, (std::vector<std::string>{"BUTTON_OK", "BUTTON_CANCEL"}));
    EXPECT_EQ(ImageOf(*skin)->size(), QSize(160, 100));
}

// The window owns its skins and their images, so the two may go in either order.
TEST(SkinHost, WindowGoesBeforeOrAfterItsSkins) {
    {
        auto host = std::make_unique<SkinHost>();
        TSkin* first = CreateSkin(DemoFolder, "demo.ini", *host, nullptr, 0, 0);
        ASSERT_TRUE(CreateSkin(DemoFolder, "demo.ini", *host, nullptr, 10, 10));
        host->show();
        first->MouseState(30, 70, false, true);  // hovered: the hover timer runs
        host.reset();
        QCoreApplication::processEvents();
    }
    SkinHost host;
    std::vector<std::string> clicks;
    const auto record = [&](TSkin*, const TSkinButton* e) { clicks.push_back(e->Name); };
    TSkin* first = CreateSkin(DemoFolder, "demo.ini", host, record, 0, 0);
    TSkin* second = CreateSkin(DemoFolder, "demo.ini", host, record, 0, 0);
    ASSERT_TRUE(first && second);
    const QPointer<QWidget> firstImage = ImageOf(*first);
    first->MouseState(30, 70, false, true);
    host.DestroySkin(first);
    EXPECT_TRUE(firstImage.isNull());  // the image left the window with its skin
    EXPECT_EQ(host.findChildren<SkinImageWidget*>().size(), 1);
    host.DestroySkin(first);  // no longer on the window: nothing happens
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    Click(ImageOf(*second), {30, 70});
    EXPECT_EQ(clicks, std::vector<std::string>{"BUTTON_OK"});
    host.DestroySkin(second);
    EXPECT_TRUE(host.findChildren<SkinImageWidget*>().isEmpty());
}

// Native controls laid over elements stay in front of every skin's picture, also when a skin
// is created after them or brought to the front.
TEST(SkinHost, BringToFrontKeepsPlacedControlsOnTop) {
    SkinHost host;
    host.resize(160, 100);
    TSkin* back = CreateSkin(DemoFolder, "demo.ini", host, nullptr, 0, 0);
    QLineEdit edit(&host);
    ASSERT_TRUE(PlaceControl(back, "BUTTON_CANCEL", &edit, -1, -1));
    TSkin* front = CreateSkin(DemoFolder, "demo.ini", host, nullptr, 0, 0);
    host.show();
    const auto onTop = [&](QPoint at) { return host.childAt(at); };
    const QPoint overEdit = edit.geometry().center();
    const QPoint elsewhere(20, 20);
    EXPECT_TRUE(onTop(overEdit) == &edit || edit.isAncestorOf(onTop(overEdit)));
    EXPECT_EQ(onTop(elsewhere), ImageOf(*front));
    back->BringToFront();
    EXPECT_TRUE(onTop(overEdit) == &edit || edit.isAncestorOf(onTop(overEdit)));
    EXPECT_EQ(onTop(elsewhere), ImageOf(*back));
}

TEST(SkinHost, MaskShapesTheWindow) {
    SkinHost host;
    TSkin* skin = CreateSkin(DemoFolder, "demo.ini", host, nullptr, 0, 0);
    ASSERT_TRUE(skin->PlaceWindow(0, 0, 0, 0, 0xFFFFFF));
    EXPECT_FALSE(host.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(host.mask().contains(QPoint(6, 0)));
    EXPECT_TRUE(host.mask().contains(QPoint(159, 50)));
}

// The skin's bounds fix the window's size: a tiling compositor floats such a window instead of
// stretching it, and the skin is never cut.
TEST(SkinHost, BoundsFixTheWindowAtTheSkinsSize) {
    SkinHost host;
    host.SetBounds({40, 30, 200, 130});
    EXPECT_EQ(host.minimumSize(), QSize(160, 100));
    EXPECT_EQ(host.maximumSize(), QSize(160, 100));
    EXPECT_EQ(host.pos(), QPoint(40, 30));
    host.SetBounds({50, 30, 250, 130});
    EXPECT_EQ(host.minimumSize(), QSize(200, 100));
    EXPECT_EQ(host.maximumSize(), QSize(200, 100));
}

// A window whose window system takes the drag (or refuses it, as the offscreen platform does).
class MovedHost : public SkinHost {
public:
    explicit MovedHost(bool accepts) : accepts_(accepts) {}
    bool StartSystemMove() override {
        ++moves;
        return accepts_;
    }
    int moves = 0;

private:
    bool accepts_;
};

// A press on the background starts a drag; when the window system moves the window, the press
// and its release are the system's, so the skin's press ends at once and the next press clicks
// an element. Where it refuses, the skin keeps the drag and moves the window itself.
TEST(SkinHost, DragByTheBackgroundGoesToTheWindowSystem) {
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "the system moves" : "the system refuses");
        MovedHost host(accepts);
        std::vector<std::string> clicks;
        TSkin* skin = CreateSkin(
            DemoFolder, "demo.ini", host,
            [&](TSkin*, const TSkinButton* e) { clicks.push_back(e->Name); }, 0, 0);
        ASSERT_TRUE(skin);
        host.SetBounds({0, 0, 160, 100});
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        QWidget* image = ImageOf(*skin);
        QTest::mouseMove(image, {100, 95});
        QTest::mousePress(image, Qt::LeftButton, {}, {100, 95});
        EXPECT_EQ(host.moves, 1);
        EXPECT_EQ(skin->Dragging(), !accepts);
        if (accepts) {
            // The release went to the window system: Qt still counts the button as held
            // while the pointer crosses the background to the button.
            QTest::mouseMove(image, {100, 90});
            Click(image, {30, 70});
            EXPECT_EQ(host.moves, 1);
            EXPECT_EQ(clicks, std::vector<std::string>{"BUTTON_OK"});
        } else {
            QTest::mouseRelease(image, Qt::LeftButton, {}, {100, 95});
            EXPECT_FALSE(skin->Dragging());
        }
    }
}

TEST(FormHint, DialogResultsFollowTheButtons) {
    QWidget main;
    main.setGeometry(100, 100, 400, 300);
    TFormHint form(DemoFolder, &main);
    EXPECT_EQ(form.ShowSkinDialog("missing.ini"), DialogResult::Cancel);
    EXPECT_EQ(form.DialogSkin(), nullptr);

    struct Case {
        QPoint at;
        DialogResult result;
    };
    for (const Case c : {Case{{30, 70}, DialogResult::Ok}, Case{{120, 70}, DialogResult::Cancel}}) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            Click(ImageOf(*form.DialogSkin()), {20, 20});  // decoration: nothing
            Click(ImageOf(*form.DialogSkin()), c.at);
        });
        EXPECT_EQ(form.ShowSkinDialog("demo.ini"), c.result);
        EXPECT_EQ(form.DialogSkin(), nullptr);
        EXPECT_TRUE(form.findChildren<SkinImageWidget*>().isEmpty());
    }
    EXPECT_EQ(form.geometry(), QRect(220, 200, 160, 100));  // centred on the main window
    QTimer::singleShot(0, [&] { form.close(); });
    EXPECT_EQ(form.ShowSkinDialog("demo.ini"), DialogResult::Cancel);
}

// Dialogs and the notice are kept above the main window by the window system: the main window is
// their transient parent. The notice is a tool tip below the clicked element that never takes
// the focus (on Wayland a popup placed relative to the main window), and a click hides it.
TEST(FormHint, DialogsAndTheNoticeStayAboveTheMainWindow) {
    QWidget main;
    main.setGeometry(100, 100, 400, 300);
    TFormHint form(DemoFolder, &main);
    const QWindow* parent = nullptr;
    QTimer::singleShot(0, [&] {
        parent = form.windowHandle()->transientParent();
        form.close();
    });
    EXPECT_EQ(form.ShowSkinDialog("demo.ini"), DialogResult::Cancel);
    ASSERT_NE(main.windowHandle(), nullptr);
    EXPECT_EQ(parent, main.windowHandle());
    // X11 window managers read the transient parent of dialogs only.
    EXPECT_EQ(form.windowType(), Qt::Dialog);

    form.ShowText(QStringLiteral("No macros yet"), QRect(150, 160, 300, 20));
    const QLabel& notice = form.notice();
    ASSERT_TRUE(notice.isVisible());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(notice.windowType(), Qt::ToolTip);
    EXPECT_TRUE(notice.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(notice.windowHandle()->transientParent(), main.windowHandle());
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("No macros yet"));
    EXPECT_EQ(notice.geometry().topLeft(), QPoint(150, 160 + 20 - 1 + 8));
    QTest::mousePress(const_cast<QLabel*>(&notice), Qt::LeftButton);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(form.showingText());
}

// The dialog's captions use the main window's font from the first dialog on.
TEST(FormHint, DialogSkinTakesTheMainWindowsFont) {
    QWidget main;
    QFont font = main.font();
    font.setFamily("Liberation Serif");
    main.setFont(font);
    TFormHint form(DemoFolder, &main);
    ASSERT_NE(form.font().family(), "Liberation Serif");
    std::string seen;
    QTimer::singleShot(0, [&] {
        seen = form.DialogSkin()->FontName();
        form.close();
    });
    EXPECT_EQ(form.ShowSkinDialog("demo.ini"), DialogResult::Cancel);
    EXPECT_EQ(seen, "Liberation Serif");
    EXPECT_EQ(form.font().family(), "Liberation Serif");
}

TEST(PlaceControl, EditBoxIsCentredWithTheNormalTextColour) {
    SkinHost host;
    TSkin* skin = CreateSkin(DemoFolder, "demo.ini", host, nullptr, 0, 0);
    ImageOf(*skin)->move(5, 7);
    QLineEdit edit(&host);
    const TSkinButton& cancel = *skin->FindButton("BUTTON_CANCEL");  // (90, 60, 150, 85)
    ASSERT_TRUE(PlaceControl(skin, "BUTTON_CANCEL", &edit, 0x00FF00, 0x0000FF));
    EXPECT_EQ(edit.geometry(), QRect(95, 67 + (25 - 17) / 2, 60, 17));
    EXPECT_EQ(edit.palette().color(QPalette::Text),
              QColor(RedOf(cancel.NormalFont.Color), GreenOf(cancel.NormalFont.Color),
                     BlueOf(cancel.NormalFont.Color)));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_FALSE(cancel.Visible);
    QListWidget list(&host);
    ASSERT_TRUE(PlaceControlSampled(skin, "Swatch", &list, 5, 5));
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(list.geometry(), QRect(15, 17, 30, 30));
    EXPECT_FALSE(PlaceControl(skin, "none", &list, -1, -1));
    EXPECT_TRUE(list.isHidden());
}

TEST(QtTextRenderer, DrawsInsideTheBoxAndMeasuresWrappedText) {
    QtTextRenderer renderer;
    Raster raster(60, 40);
    const TSkinFont white{10, 0, 0xFFFFFF};
    renderer.Draw(raster, 1, u"WWWWWWWWWWWW", {10, 10, 30, 30}, "Liberation Sans", white,
                  text_flags::SingleLine | text_flags::VCenter | text_flags::EndEllipsis);
    bool inside = false;
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 60; ++x) {
            const bool lit = raster.Pixel(x, y) != 0;
            inside = inside || lit;
            const bool outside = x < 10 || x >= 30 || y < 10 || y >= 30;
            EXPECT_FALSE(outside && lit) << x << "," << y;
        }
    }
    EXPECT_TRUE(inside);
    const unsigned wrap = text_flags::WordBreak;
    const TextSize one = renderer.Measure(u"ab", {0, 0, 200, 100}, "Liberation Sans", white, wrap);
    const TextSize two =
        renderer.Measure(u"abcdef abcdef", {0, 0, 50, 100}, "Liberation Sans", white, wrap);
    EXPECT_EQ(two.Height, 2 * one.Height);
    EXPECT_LE(two.Width, 50);
}

// At scale 2 the box is logical and the glyphs are drawn at the raster's resolution: inside
// the box's device pixels, with about four times the ink of scale 1.
TEST(QtTextRenderer, DrawsAtTheTargetsScale) {
    QtTextRenderer renderer;
    const TSkinFont white{10, 0, 0xFFFFFF};
    const auto ink = [&](std::int32_t scale, TRect& lit) {
        Raster raster(60 * scale, 40 * scale);
        renderer.Draw(raster, scale, u"WWW", {10, 10, 30, 30}, "Liberation Sans", white,
                      text_flags::SingleLine | text_flags::VCenter);
        int count = 0;
        lit = {raster.Width(), raster.Height(), 0, 0};
        for (std::int32_t y = 0; y < raster.Height(); ++y) {
            for (std::int32_t x = 0; x < raster.Width(); ++x) {
                if (raster.Pixel(x, y) == 0) continue;
                ++count;
                lit = {std::min(lit.Left, x), std::min(lit.Top, y), std::max(lit.Right, x + 1),
                       std::max(lit.Bottom, y + 1)};
            }
        }
        return count;
    };
    TRect lit1, lit2;
    const int one = ink(1, lit1);
    const int two = ink(2, lit2);
    ASSERT_GT(one, 0);
    EXPECT_GT(two, 3 * one);
    EXPECT_GE(lit2.Left, 20);
    EXPECT_GE(lit2.Top, 20);
    EXPECT_LE(lit2.Right, 60);
    EXPECT_LE(lit2.Bottom, 60);
    EXPECT_GT(lit2.Right, 30);  // past the logical box: drawn in device pixels
}

// A picture of scale 2 is shown in a control of its logical size.
TEST(SkinHost, AnImageOfScale2TakesItsLogicalSize) {
    SkinHost host;
    TSkin* skin = CreateSkin(DemoFolder, "demo.ini", host, nullptr, 0, 0);
    ASSERT_TRUE(skin);
    auto* image = dynamic_cast<SkinImageWidget*>(skin->Image());
    ASSERT_TRUE(image);
    const Raster doubled = Doubled(skin->BackBuffer());
    image->SetPicture(doubled, 2);
    EXPECT_EQ(image->size(), QSize(160, 100));
    image->SetPicture(skin->BackBuffer(), 1);
    EXPECT_EQ(image->size(), QSize(160, 100));
}

// A line that Measure says fits its box is drawn whole: the ellipsis is only for lines wider
// than the box ("Changes reach the mouse on Ap..." was cut in a box as wide as the text).
TEST(QtTextRenderer, ALineAsWideAsItsBoxIsDrawnWhole) {
    QtTextRenderer renderer;
    const unsigned line = text_flags::SingleLine | text_flags::PixelSize;
    for (const std::int32_t size : {9, 10, 11, 12, 13}) {
        const TSkinFont grey{size, 0, 0xFFFFFF};
        const std::u16string_view text = u"Changes reach the mouse on Apply";
        const TextSize measured =
            renderer.Measure(text, {0, 0, 400, 40}, "Liberation Sans", grey, line);
        const TRect box{0, 0, measured.Width, 40};
        Raster whole(400, 40);
        Raster fitted(400, 40);
        renderer.Draw(whole, 1, text, box, "Liberation Sans", grey, line);
        renderer.Draw(fitted, 1, text, box, "Liberation Sans", grey,
                      line | text_flags::EndEllipsis);
        bool same = true;
        for (std::int32_t y = 0; y < 40; ++y) {
            for (std::int32_t x = 0; x < 400; ++x)
                same = same && whole.Pixel(x, y) == fitted.Pixel(x, y);
        }
        EXPECT_TRUE(same) << size << " px";
    }
}

// A wrapped caption never breaks a word ("Die Tas" / "tatur"): a word wider than the box ends
// in an ellipsis on its own line, and where the box has room for fewer lines than the text
// needs, the last line with room takes the rest and ends in one.
TEST(QtTextRenderer, WrappedTextWithAnEllipsisNeverBreaksAWord) {
    QtTextRenderer renderer;
    const TSkinFont white{10, 0, 0xFFFFFF};
    const unsigned wrap = text_flags::WordBreak | text_flags::EndEllipsis;
    const std::int32_t line =
        renderer.Measure(u"ab", {0, 0, 200, 100}, "Liberation Sans", white, wrap).Height;
    struct Case {
        const char16_t* text;
        TRect box;
        std::int32_t lines;
    };
    const Case cases[] = {
        {u"Tastaturtasten", {0, 0, 30, 100}, 1},
        {u"Die Tastaturtasten", {0, 0, 40, 100}, 2},
        {u"ab ab ab ab ab ab ab ab", {0, 0, 24, line + line / 2}, 1},
        {u"ab ab ab ab ab ab ab ab", {0, 0, 24, 2 * line}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.Width() << " wide, " << c.lines << " lines");
        const TextSize size = renderer.Measure(c.text, c.box, "Liberation Sans", white, wrap);
        EXPECT_EQ(size.Height, c.lines * line);
        EXPECT_LE(size.Width, c.box.Width());
    }
}

// Line breaks in a word-wrapped caption start new lines: LF, CR LF and CR, as DrawText takes
// them.
TEST(QtTextRenderer, LineBreaksStartNewLinesInWrappedText) {
    QtTextRenderer renderer;
    const TSkinFont white{10, 0, 0xFFFFFF};
    const unsigned wrap = text_flags::WordBreak;
    const TRect box{0, 0, 200, 100};
    const TextSize one = renderer.Measure(u"ab", box, "Liberation Sans", white, wrap);
    for (const char16_t* text : {u"ab\ncd", u"ab\r\ncd", u"ab\rcd"}) {
        const TextSize two = renderer.Measure(text, box, "Liberation Sans", white, wrap);
        EXPECT_EQ(two.Height, 2 * one.Height);
        EXPECT_EQ(two.Width, one.Width);
    }
    Raster raster(200, 100);
    renderer.Draw(raster, 1, u"ab\ncd", box, "Liberation Sans", white, wrap);
    std::int32_t lowest = -1;
    for (std::int32_t y = 0; y < 100; ++y) {
        for (std::int32_t x = 0; x < 200; ++x) {
            if (raster.Pixel(x, y) != 0) lowest = y;
        }
    }
    EXPECT_GE(lowest, one.Height);
    EXPECT_LT(lowest, 2 * one.Height);
}

}  // namespace
}  // namespace korvane

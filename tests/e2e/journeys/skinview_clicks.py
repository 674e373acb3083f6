"""skinview shows the frame skin; real clicks at element rectangles read from the skin file
reach exactly those elements, and the window shows the skin's picture."""

from harness import REACTION, X_TOOLS, Journey, SkinFile, SkinWindow, wait_until
from harness.x_window import active_window, click_at, move_pointer

REQUIRED_TOOLS = X_TOOLS
SKIN = "skin_config.ini"


def click_line(name):
    return f'click "{name}" kind=plain enabled=1 checked=0 spin=-1 slider=-1'


class SkinviewClicksTest(Journey):
    def setUp(self):
        super().setUp()
        self.skin = SkinFile(self.bin_dir / "skins" / SKIN)
        self.view = self.start("skinview", [self.bin_dir / "skinview", self.skin.path])
        window = self.wait_for_window(SKIN, alive=self.view)
        self.window = SkinWindow(self.session, window, self.skin)
        # The window manager gives the new window the focus, as a desktop does; the skin
        # takes clicks only on the foreground window.
        wait_until(lambda: active_window(self.session) == window, REACTION,
                   "the skinview window to be active")

    def printed_clicks(self, count):
        """The first `count` click lines skinview printed, once it has printed them."""

        def probe():
            self.view.check_running()
            lines = [l for l in self.view.output().splitlines() if l.startswith("click ")]
            return lines if len(lines) >= count else None

        return wait_until(probe, REACTION, f"{count} click lines from skinview",
                          detail=lambda: f"printed: {self.view.output()!r}")

    def test_clicks_at_element_centres_and_corners_reach_those_elements(self):
        self.window.click("Profile2")
        self.window.click("BUTTON_APPLY")
        self.window.click("BUTTON_APPLY")  # a second click without moving the pointer
        # The corners of a rectangle count as inside; hitting both shows that skin pixels and
        # screen pixels line up exactly, with nothing between the window's origin and the skin.
        left, top, right, bottom = self.skin.element("Profile3").rect
        x, y, _, _ = self.window.geometry()
        click_at(self.session, x + left, y + top)
        click_at(self.session, x + right, y + bottom)
        self.assertEqual(self.printed_clicks(5), [
            click_line("Profile2"), click_line("BUTTON_APPLY"), click_line("BUTTON_APPLY"),
            click_line("Profile3"), click_line("Profile3")])

    def test_the_window_shows_the_skin_picture(self):
        picture = self.skin.picture()
        _, _, width, height = self.window.geometry()
        self.assertEqual((width, height), (picture.width, picture.height))
        move_pointer(self.session, 0, 0)  # nothing hovered: every element at rest
        shot = self.screenshot("skinview", self.window.window)
        self.assertFalse(shot.is_blank())
        self.assertGreater(shot.fraction_equal(picture), 0.99)
        # The page area, cut out as Korvane.page_likeness() cuts it to compare with a page.
        page = self.skin.element("Page position")
        self.assertEqual(shot.crop(page.x, page.y, page.width, page.height).fraction_equal(
            picture.crop(page.x, page.y, page.width, page.height)), 1.0)
        screen = self.screenshot("screen")
        self.assertEqual((screen.width, screen.height), (1280, 1024))

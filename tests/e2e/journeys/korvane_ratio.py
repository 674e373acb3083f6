"""The window at device pixel ratio 2 (QT_SCALE_FACTOR=2): it shows the pictures drawn at 2x,
pixel for pixel, not the 1x pictures scaled up; a click at an element's place on the screen
reaches that element (the sensitivity page shows, drawn at 2x); the whole window is kept as a
screenshot."""

from harness import REACTION, Journey, X_TOOLS, wait_until
from harness.x_window import click_at

from journeys.korvane_common import settled_trace

REQUIRED_TOOLS = X_TOOLS

SCALE = 2
# The first and the last navigation item of the frame.
NAVIGATION = ("Buttons", "Help")


def detail_pixels(picture):
    """The pixels of a 2x picture that differ from the top-left pixel of their 2 x 2 block:
    the detail only a picture drawn at 2x has (edges, curves, glyphs)."""
    width, rgb = picture.width, picture.rgb
    found = []
    for y in range(picture.height):
        for x in range(picture.width):
            at = (y * width + x) * 3
            corner = ((y & ~1) * width + (x & ~1)) * 3
            if rgb[at : at + 3] != rgb[corner : corner + 3]:
                found.append((x, y))
    return found


def share_shown(shot, pictures, points):
    """The share of the points where the screenshot shows the pixel of one of the pictures
    (an element shows its state's picture)."""
    same = sum(1 for x, y in points
               if any(shot.pixel(x, y) == picture.pixel(x, y) for picture in pictures))
    return same / len(points)


class RatioTest(Journey):
    # A 4K screen: the whole window fits at ratio 2.
    screen = "3840x2160x24"

    def test_the_window_shows_the_2x_pictures_at_ratio_2(self):
        program = self.korvane().start(extra_env={"QT_SCALE_FACTOR": str(SCALE)})
        window = program.wait_shown()
        settled_trace(program)
        frame = program.frame.picture()
        frame2x = program.frame.picture(scale=SCALE)
        self.assertEqual((frame2x.width, frame2x.height),
                         (frame.width * SCALE, frame.height * SCALE))
        _, _, width, height = window.geometry()
        self.assertEqual((width, height), (frame2x.width, frame2x.height),
                         "the window takes the frame's logical size in device pixels")
        # The navigation, whose glyphs and edges have 2x detail.
        first, last = (program.frame.element(name) for name in NAVIGATION)
        side = (first.x * SCALE, first.y * SCALE, first.width * SCALE,
                (last.y + last.height - first.y) * SCALE)
        states = [program.frame.picture(state, SCALE).crop(*side)
                  for state in ("Normal", "Over", "Down", "Disable")]
        points = detail_pixels(states[0])
        self.assertGreater(len(points), 500, "the 2x frame picture has detail of its own")

        def crisp():
            shot = window.screenshot()
            share = share_shown(shot.crop(*side), states, points)
            shares.append(share)
            return share if share > 0.9 else None

        shares = []

        try:
            wait_until(crisp, REACTION, "the navigation shown pixel for pixel from the 2x picture")
        finally:
            print(f"share of the 2x detail shown: {shares[-1:]}")
        self.screenshot("button-page-ratio-2", window.window)

        # Skin coordinates are logical: on the screen the navigation item is at twice them.
        x, y, _, _ = window.geometry()
        cx, cy = program.frame.element("Sensitivity").centre
        click_at(self.session, x + cx * SCALE, y + cy * SCALE)
        page = program.page_skin("skin_sensitivity.ini").picture(scale=SCALE)
        px, py = program.page_offset()

        def page_shown():
            shot = window.screenshot().crop(px * SCALE, py * SCALE, page.width, page.height)
            return shot.fraction_equal(page) > 0.9

        wait_until(page_shown, REACTION, "the sensitivity page, drawn at 2x, after its click")
        self.assertEqual(program.terminate(), 0)

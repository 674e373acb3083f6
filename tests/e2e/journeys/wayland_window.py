"""The program on a Wayland desktop (a headless sway), natively and as an X client of Xwayland:
the main window floats at the skin's size with the desktop showing through its cut corners; a
drag by the background moves it through the compositor and leaves every element clickable,
and the function menu opens under its button afterwards; the hint shows below its button as a
popup of the main window without taking the focus; the pop-up window and the profile editor
float over the main window and above it, through Xwayland as its transients; a second start
with an activation token gives the window behind another window the focus. Natively also: the
pop-up window captures a key combination typed with a real keymap and says that the
compositor keeps its shortcuts; Apply reaches the profile; the tray item is registered; a
second start shows the window again."""

from harness import REACTION, STARTUP, SkinFile, wait_until
from harness.image import read_bmp
from harness.wayland_journey import WaylandJourney, WaylandSkinWindow
from harness.wayland_session import give_to

from journeys.korvane_common import settled_trace
from journeys.popup_window import macro_file

BUTTON_PAGE = "skin_main_control.ini"
SENSITIVITY_PAGE = "skin_sensitivity.ini"
# A point of the frame's background: inside its shape, on no element.
BACKGROUND_POINT = (197, 300)
DRAG = (150, 90)
# Hot Key in the function menu of buttons 1 to 5 (see korvane_button_popup.py).
HOT_KEY_MENU_KEYS = ["Down"] * 14 + ["Return"]
# Select in the Macro submenu: without macros it shows the hint below the button.
SELECT_MENU_KEYS = ["Down", "Right", "Down", "Return"]
# The hint's background, and its distance below the clicked element.
NOTICE_BACKGROUND = (0x20, 0x24, 0x28)
NOTICE_GAP = 8
EDITOR_TITLE = "FormEdit"
OTHER_TITLE = "Other program"
# The upload of button 3 holding Ctrl+Shift+A, as the hot key journey on X11 gives it.
SHORTCUTS_NOTICE = "On Wayland, desktop shortcuts (Alt+Tab, Super, Alt+F4) cannot be captured"
HOT_KEY_TEXT = ("Key combination: L-CTRL down, L-SHIFT down, A down, A up, L-SHIFT up, "
                "L-CTRL up")


class WaylandJourneyBase(WaylandJourney):
    shell = "xdg_shell"  # how sway names the program's window's kind

    def program_environment(self):
        """Extra variables of the program: none runs it natively on Wayland."""
        return None

    def setUp(self):
        super().setUp()
        self.program = self.korvane()
        # No macros: Select shows the hint that says so below its button.
        macro_file(self.program.folder / "config" / "macro.kmq", [])
        give_to(self.program.folder, self.session.uid, self.session.gid)
        self.program.start(extra_env=self.program_environment())
        self.window = self.program.wait_shown()
        self.arrival = settled_trace(self.program)

    def page_shown(self, page_file):
        return self.program.page_likeness(page_file) > 0.9

    def drag_by_background(self, dx, dy):
        """Presses on the frame's background and, once the window follows the pointer (the
        compositor's move starts when the program asks for it), moves the pointer by (dx, dy)
        and lets go. Returns the window's geometry before and its offset from the pointer
        while it followed."""
        before = self.window.geometry()
        x, y = before[:2]
        bx, by = BACKGROUND_POINT
        px, py = x + bx, y + by
        session = self.session
        session.move_pointer(px, py)
        session.press()
        at = [px]

        def following():
            # A pointer at rest moves no window: it steps to and fro by one pixel meanwhile.
            at[0] = px + 1 if at[0] == px else px
            session.move_pointer(at[0], py)
            gx, gy = self.window.geometry()[:2]
            return (gx - at[0], gy - py) if (gx, gy) != (x, y) else None

        offset = wait_until(following, REACTION, "the window to follow the pressed pointer")
        steps = 6
        for step in range(1, steps + 1):
            session.move_pointer(px + dx * step // steps, py + dy * step // steps)
        session.release()
        return before, offset

    def function_menu_opens_under(self, button):
        """Clicks the button's caption on the button page; waits for its menu to open right
        under it, takes a picture and closes the menu with Escape."""
        program, session = self.program, self.session
        element = program.page_skin(BUTTON_PAGE).element(button)
        ox, oy = program.page_offset()
        x, y, _, _ = self.window.geometry()
        below = (x + ox + element.x + 1, y + oy + element.y + element.height + 2,
                 element.width - 20, 3 * 19)
        closed = session.screenshot(below)
        program.click(button, page=BUTTON_PAGE)
        wait_until(lambda: session.screenshot(below).fraction_equal(closed) < 0.5, REACTION,
                   f"the function menu to open under {button}")
        return below, closed

    def check_drag(self):
        """A drag moves the window with the pointer; afterwards the elements take clicks
        again (pages switch) and the function menu opens under its button where the window
        is now."""
        (x, y, width, height), (kx, ky) = self.drag_by_background(*DRAG)
        bx, by = BACKGROUND_POINT
        self.assertLessEqual(abs(kx + bx) + abs(ky + by), 1,
                             "the window follows the pointer at the point pressed")
        dx, dy = DRAG
        end = (x + bx + dx + kx, y + by + dy + ky, width, height)
        wait_until(lambda: self.window.geometry() == end, REACTION, "the end of the drag",
                   detail=lambda: f"geometry {self.window.geometry()}, expected {end}")
        self.program.click("Sensitivity")
        wait_until(lambda: self.page_shown(SENSITIVITY_PAGE), REACTION,
                   "the sensitivity page after the drag")
        self.program.click("Buttons")
        wait_until(lambda: self.page_shown(BUTTON_PAGE), REACTION, "the button page")
        below, closed = self.function_menu_opens_under("Btn4")
        self.session.press_keys("Escape")
        wait_until(lambda: self.session.screenshot(below).fraction_equal(closed) > 0.9,
                   REACTION, "the function menu to close")


    def stays_above_the_main_window(self, window, name):
        """The window floats centred on the main window (where sway also places the main
        window) and above it; through Xwayland it is the main window's transient (natively
        sway's tree does not show the parent). sway 1.7 raises a clicked main window above its
        transients either way, so a click is not checked here."""
        session, main = self.session, self.window.window
        node = session.window(window)
        self.assertEqual(node["type"], "floating_con", f"the {name} floats")
        x, y, width, height = self.window.geometry()
        wx, wy, ww, wh = session.geometry(window)
        self.assertLessEqual(abs(2 * wx + ww - 2 * x - width), 2, f"the {name} is centred")
        self.assertLessEqual(abs(2 * wy + wh - 2 * y - height), 2, f"the {name} is centred")
        order = session.floating_order()
        self.assertGreater(order.index(window), order.index(main), f"the {name} is on top")
        if self.shell == "xwayland":
            parent = session.window(main)["window"]
            self.assertEqual(node["window_properties"].get("transient_for"), parent,
                             f"the {name} is transient for the main window")

    def open_hot_key_window(self):
        self.program.click("Buttons")
        self.function_menu_opens_under("Btn3")
        self.screenshot("wayland-function-menu")
        self.session.press_keys(*HOT_KEY_MENU_KEYS)
        return self.session.wait_for_window("FormSetup", REACTION, pid=self.program.process.pid,
                                            alive=self.program.process)


class WindowTests:
    """What the window does both natively and through Xwayland."""

    def test_the_hint_shows_below_its_button_without_taking_the_focus(self):
        program, session = self.program, self.session
        program.click("Buttons")
        self.function_menu_opens_under("Btn3")
        session.press_keys(*SELECT_MENU_KEYS)
        element = program.page_skin(BUTTON_PAGE).element("Btn3")
        ox, oy = program.page_offset()
        x, y, _, _ = self.window.geometry()
        # A band inside the hint's margin, clear of its text and border.
        top = y + oy + element.y + element.height - 1 + NOTICE_GAP
        band = (x + ox + element.x + 3, top + 2, 200, 4)

        def background_share():
            shot = session.screenshot(band)
            pixels = [shot.pixel(px, py) for py in range(shot.height) for px in range(shot.width)]
            return pixels.count(NOTICE_BACKGROUND) / len(pixels)

        wait_until(lambda: background_share() > 0.9, REACTION, "the hint below Btn3",
                   detail=lambda: f"{background_share():.2f} of the band is the hint's")
        self.screenshot("wayland-hint")
        shown = [w["id"] for w in session.windows(pid=program.process.pid)]
        self.assertEqual(shown, [self.window.window],
                         "the hint is a popup of the main window, no window of its own")
        self.assertEqual(session.focused(), self.window.window, "the hint takes no focus")

    def test_the_pop_up_window_floats_over_the_main_window_and_stays_above_it(self):
        self.stays_above_the_main_window(self.open_hot_key_window(), "pop-up window")

    def test_the_profile_editor_floats_over_the_main_window_and_stays_above_it(self):
        self.program.click("Edit")
        editor = self.session.wait_for_window(EDITOR_TITLE, REACTION,
                                              pid=self.program.process.pid,
                                              alive=self.program.process)
        self.stays_above_the_main_window(editor, "profile editor")

    def test_a_second_start_brings_the_window_from_behind_another_to_the_front(self):
        session, main = self.session, self.window.window
        other = self.start("other", [self.programs / "e2e_window_fixture", OTHER_TITLE],
                           extra_env=self.program_environment())
        cover = session.wait_for_window(OTHER_TITLE, STARTUP, alive=other)
        x, y, width, height = self.window.geometry()
        session.command(f"[con_id={cover}] floating enable, resize set {width + 40} "
                        f"{height + 40}, move position {max(x - 20, 0)} {max(y - 20, 0)}")
        order = session.floating_order
        wait_until(lambda: session.focused() == cover and order().index(cover) > order().index(main),
                   REACTION, "the other window in front of the program's")
        # The token a launcher hands to the program it starts (Xwayland programs need none).
        token = session.activation_token()
        environment = dict(self.program_environment() or {}, XDG_ACTIVATION_TOKEN=token)
        again = self.program.run_again(extra_env=environment)
        self.assertEqual(again.returncode, 0)
        # sway 1.7 gives an activated window the focus without raising it.
        wait_until(lambda: session.focused() == main, REACTION,
                   "the program's window to take the focus",
                   detail=lambda: f"focused {session.focused()}, floating order {order()}")

    def test_the_window_floats_at_the_skins_size_and_the_desktop_shows_outside_its_shape(self):
        node = self.session.window(self.window.window)
        self.assertEqual(node["type"], "floating_con", "a fixed-size window floats")
        self.assertEqual(node["shell"], self.shell)
        picture = self.program.frame.picture()
        x, y, width, height = self.window.geometry()
        self.assertEqual((width, height), (picture.width, picture.height))

        shot = self.session.screenshot()
        margin = 16  # the desktop around the window shows its cut corners
        shot.crop(x - margin, y - margin, width + 2 * margin, height + 2 * margin).save_png(
            self.output / "wayland-window.png")
        desktop = shot.pixel(x + width // 2, y - 1)
        mask = read_bmp(self.program.frame.picture_path("Mask"))
        cut = mask.pixel(0, 0)
        outside = [(px, py) for py in range(mask.height) for px in range(mask.width)
                   if mask.pixel(px, py) == cut]
        self.assertTrue(outside, "the frame's mask cuts its corners")
        wrong = [(px, py, shot.pixel(x + px, y + py)) for px, py in outside
                 if shot.pixel(x + px, y + py) != desktop]
        self.assertEqual(wrong, [], f"the desktop ({desktop}) shows outside the shape")
        inside = shot.crop(x + 6, y + 6, 150, 40)
        self.assertGreater(inside.fraction_equal(picture.crop(6, 6, 150, 40)), 0.95,
                           "the skin shows inside its shape")

    def test_a_drag_moves_the_window_and_pages_still_switch(self):
        self.check_drag()


class WaylandWindowTest(WindowTests, WaylandJourneyBase):
    def test_a_hot_key_typed_in_the_pop_up_window_reaches_the_trace_with_apply(self):
        program, session = self.program, self.session
        # The calls to the desktop's notification service, where the tray's notices go.
        monitor = self.start("notifications", [
            "dbus-monitor", "--session",
            "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"])
        wait_until(lambda: "NameLost" in monitor.output(), REACTION, "dbus-monitor to watch")
        popup_id = self.open_hot_key_window()
        popup = WaylandSkinWindow(session, popup_id,
                                  SkinFile(program.folder / "skins" / "skin_shortcut.ini"))
        popup.click("Ctrl")
        popup.click("Shift")
        session.press_keys("a")
        self.screenshot("wayland-pop-up-window")
        wait_until(lambda: SHORTCUTS_NOTICE in monitor.output(), REACTION,
                   "the notice that the compositor keeps its shortcuts")
        popup.click("OK")
        session.wait_until_no_window("FormSetup", REACTION, pid=program.process.pid)

        before = len(program.trace().sent())
        program.click("BUTTON_APPLY")
        settled_trace(program, before + 1)
        self.assertEqual(program.terminate(), 0)
        result = session.run([self.programs / "korvanectl", "--dir", program.folder, "show",
                              "1"], timeout=REACTION)
        line = [l.strip() for l in result.stdout.splitlines() if l.strip().startswith("3  ")]
        self.assertEqual(line[0].split("  ", 1)[1] if line else None, HOT_KEY_TEXT)

    def test_the_tray_item_is_registered_and_a_second_start_shows_the_window(self):
        wait_until(lambda: self.session.tray_items(), STARTUP,
                   "the program's item at the StatusNotifier watcher")
        self.program.click("BUTTON_EXIT")
        self.program.wait_hidden()
        self.assertTrue(self.session.tray_items(), "still in the tray")
        again = self.program.run_again()
        self.assertEqual(again.returncode, 0)
        self.program.wait_shown()


class XwaylandWindowTest(WindowTests, WaylandJourneyBase):
    """The program as an X client of the session's Xwayland."""

    shell = "xwayland"

    def program_environment(self):
        return self.session.x11_environment()

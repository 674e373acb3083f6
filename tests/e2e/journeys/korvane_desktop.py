"""Living on the desktop: the tray shows the battery (icon and tooltip) once the mouse reports
a reading, and the desktop is told once when it falls low; after a resume from suspend the
profile is sent again; the profile bound to a program is sent while that program's window is
active and the current profile again when focus leaves it, with nothing saved."""

import shutil
import time

from harness import REACTION, Journey, SkinFile, SkinWindow, X_TOOLS, wait_until
from harness import x_window
from harness.skin_window import screenshot

from journeys import korvane_buttons as buttons
from journeys.korvane_common import area_below, screen_area, settled_trace, setting

REQUIRED_TOOLS = X_TOOLS + ("dbus-monitor",)

MODE = 0x31  # the mode command ends every send of a profile
LOW_READING = bytes([0x75, 200, 0, 0, 0])  # below the low threshold: 1 %


def sends(trace, since):
    """The profiles sent after the first `since` commands: each a list of commands up to
    and including its mode command (the active level follows it)."""
    found, current = [], []
    for frame in trace.sent()[since:]:
        current.append(frame)
        if frame[0] == MODE:
            found.append(current)
            current = []
    return found


def is_bound_profile(commands):
    """Profile2 as bound here: Copy on the fourth button; Profile1 keeps the back button."""
    if buttons.contains_run(commands, buttons.COPY_ON_BUTTON_4):
        return True
    assert buttons.BACK_ON_BUTTON_4 in commands, f"neither profile: {commands}"
    return False


def visible_windows(session, pid):
    result = session.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         check=False)
    return {int(w) for w in result.stdout.split()}


def quiet_trace(program, seconds):
    """The trace once nothing new came for `seconds` (longer than the follower's one-second
    gap between switches, so a pending switch has gone out)."""
    last = [None, time.monotonic()]

    def probe():
        trace = program.trace()
        if len(trace) != last[0]:
            last[0], last[1] = len(trace), time.monotonic()
            return None
        return trace if time.monotonic() - last[1] >= seconds else None

    return wait_until(probe, REACTION, f"{seconds} s without a new frame")


class TrayBatteryTest(Journey):
    def tray_picture(self, program, icon):
        x, y, width, height = x_window.geometry(self.session, icon)
        return screenshot(self.session).crop(x, y, width, height)

    def tooltip(self, program, icon):
        """Hovers the tray icon and returns the picture of the tooltip it shows and one of
        the icon with its tooltip."""
        x, y, width, height = x_window.geometry(self.session, icon)
        pid = program.process.pid
        before = visible_windows(self.session, pid)
        attempt = [0.0]

        def shown():
            tip = next(iter(visible_windows(self.session, pid) - before - {icon}), None)
            if tip is None and time.monotonic() - attempt[0] > 3:
                # Away and back in, then a small move: the toolkit shows a tooltip after the
                # pointer rested on the icon, and again only after it left.
                attempt[0] = time.monotonic()
                x_window.move_pointer(self.session, x - 200, y - 200)
                x_window.move_pointer(self.session, x + width // 2, y + height // 2)
                x_window.move_pointer(self.session, x + width // 2 + 1, y + height // 2)
            return tip

        tip = wait_until(shown, REACTION, "the tray icon's tooltip")
        tx, ty, tw, th = x_window.geometry(self.session, tip)
        screen = screenshot(self.session)
        left, top = min(x, tx) - 8, min(y, ty) - 8
        right, bottom = max(x + width, tx + tw) + 8, max(y + height, ty + th) + 8
        x_window.move_pointer(self.session, x - 200, y - 200)
        wait_until(lambda: not x_window.is_viewable(self.session, tip), REACTION,
                   "the tooltip to close")
        return (screen.crop(tx, ty, tw, th),
                screen.crop(left, top, right - left, bottom - top))

    def test_a_low_reading_changes_the_tray_icon_and_tooltip(self):
        # The calls to the desktop's notification service, on the session's private bus.
        monitor = self.start("notifications", [
            "dbus-monitor", "--session",
            "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"])
        # A monitor gives up its unique name once it watches.
        wait_until(lambda: "NameLost" in monitor.output(), REACTION, "dbus-monitor to watch")
        program = self.korvane().start("Hide")
        settled_trace(program)  # the arrival's apply: the battery average starts afresh
        icon = program.tray_icon()
        plain_icon = self.tray_picture(program, icon)
        no_reading, _ = self.tooltip(program, icon)

        # Right after an arrival one reading is the accepted level at once: 200 is below the
        # low threshold, 1 %.
        program.control.battery(200)
        wait_until(lambda: self.tray_picture(program, icon).fraction_equal(plain_icon) < 0.95,
                   REACTION, "the battery icon in the tray")
        low, scene = self.tooltip(program, icon)
        scene.save_png(self.output / "tray-tooltip.png")
        self.assertTrue(low.width != no_reading.width or low.height != no_reading.height
                        or low.fraction_equal(no_reading) < 0.98,
                        "the tooltip still shows what it showed before the reading")

        # One notification for the fall to low; a second low reading tells nothing new.
        notices = lambda: monitor.output().count("Mouse battery low: 1%")
        wait_until(lambda: notices() == 1, REACTION, "the low battery notification",
                   detail=lambda: monitor.output())
        program.control.battery(200)
        program.wait_for_trace(lambda t: t.received().count(LOW_READING) == 2,
                               "the second low reading")
        self.tooltip(program, icon)  # the program has handled the reading since
        self.assertEqual(notices(), 1, monitor.output())


class ResumeTest(Journey):
    def test_the_profile_is_sent_again_after_a_resume(self):
        # A private system bus on which a stand-in for logind announces suspend and resume.
        address = f"unix:path={self.work / 'system_bus_socket'}"
        self.start("system-bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                  f"--address={address}"])
        wait_until(lambda: (self.work / "system_bus_socket").exists(), REACTION,
                   "the private system bus")
        program = self.korvane().start("Hide", extra_env={"DBUS_SYSTEM_BUS_ADDRESS": address})
        settled_trace(program)
        program.control.battery(240)  # a level the resume must not forget
        icon = program.tray_icon()
        wait_until(lambda: bytes([0x75, 240, 0, 0, 0]) in program.trace().received(),
                   REACTION, "the battery reading")
        files = program.files()
        before = len(quiet_trace(program, 1.0).sent())
        shown_icon = screenshot(self.session).crop(*x_window.geometry(self.session, icon))

        logind = self.start("logind", [self.bin_dir / "e2e_logind_fixture"],
                            extra_env={"DBUS_SYSTEM_BUS_ADDRESS": address})
        wait_until(lambda: "resume" in logind.output(), REACTION, "the resume signal",
                   detail=lambda: logind.output())
        program.wait_for_trace(lambda t: sends(t, before), "the profile after the resume")
        trace = quiet_trace(program, 3.0)
        self.assertEqual(sends(trace, before), sends(trace, 0)[:1],
                         "once, the same commands as at the arrival")
        self.assertEqual(program.files(), files, "nothing saved")
        self.assertFalse(program.is_shown(), "no window")
        self.assertEqual(
            screenshot(self.session).crop(*x_window.geometry(self.session, icon)).fraction_equal(
                shown_icon), 1.0, "the battery level is kept")


class FollowApplicationTest(Journey):
    def bind_program_to_profile2(self, program, executable):
        """Profile2 gets the program's path and Copy on the fourth button; Profile1 stays
        current and the window closes to the tray."""
        program.click("Profile2")
        program.click("Edit")
        window = x_window.wait_for_window(self.session, buttons.EDITOR_TITLE, REACTION,
                                          pid=program.process.pid, alive=program.process)
        editor = SkinWindow(self.session, window,
                            SkinFile(program.folder / "skins" / buttons.EDITOR_SKIN))
        wait_until(lambda: not editor.screenshot().is_blank(), REACTION,
                   "the profile editor to show its skin")
        editor.click("Gaming path to executeable")
        x_window.type_text(self.session, str(executable))
        editor.click("OK")
        x_window.wait_until_no_window(self.session, buttons.EDITOR_TITLE,
                                      pid=program.process.pid)

        below = area_below(program, buttons.BUTTON_PAGE, "Btn4")
        closed = screen_area(self.session, below)
        program.click("Btn4", page=buttons.BUTTON_PAGE)
        wait_until(lambda: screen_area(self.session, below).fraction_equal(closed) < 0.5,
                   REACTION, "the function menu to open under Btn4")
        x_window.press_keys(self.session, *["Down"] * (buttons.ITEMS_BEFORE_EDITOR + 1),
                            "Right")
        x_window.press_keys(self.session, "Return")
        wait_until(lambda: screen_area(self.session, below).fraction_equal(closed) > 0.9,
                   REACTION, "the function menu to close")

        sent = len(program.trace().sent())
        program.click("BUTTON_APPLY")  # writes the files; Profile2 is current for now
        settled_trace(program, sent + 1)
        program.click("Profile1")
        sent = len(program.trace().sent())
        program.click("BUTTON_OK")  # Profile1 current again
        program.wait_hidden()
        return settled_trace(program, sent + 1)

    def start_with_game_on_profile2(self):
        """korvane shown, with a copy of the window fixture as the game bound to Profile2."""
        program = self.korvane().start()
        program.wait_shown()
        settled_trace(program)
        game = self.work / "games" / "game"
        game.parent.mkdir()
        shutil.copy2(self.bin_dir / "e2e_window_fixture", game)
        self.bind_program_to_profile2(program, game)
        return program, game

    def test_the_active_programs_profile_is_sent_and_the_current_one_comes_back(self):
        program, game = self.start_with_game_on_profile2()
        self.assertEqual(setting(program.folder, "CurrentProfile"), "0")
        files = program.files()

        game_process = self.start("game", [game, "The game"])
        game_window = self.wait_for_window("The game", alive=game_process)
        other = self.start("other", [self.bin_dir / "e2e_window_fixture", "Other program"])
        other_window = self.wait_for_window("Other program", alive=other)
        wait_until(lambda: x_window.active_window(self.session) == other_window, REACTION,
                   "the other program's window to be active")

        before = len(quiet_trace(program, 2.0).sent())
        self.session.tool(["xdotool", "windowactivate", "--sync", str(game_window)])
        program.wait_for_trace(lambda t: sends(t, before), "the game's profile")
        switched = sends(settled_trace(program), before)
        self.assertEqual([is_bound_profile(p) for p in switched], [True])

        before = len(program.trace().sent())
        self.session.tool(["xdotool", "windowactivate", "--sync", str(other_window)])
        program.wait_for_trace(lambda t: sends(t, before), "the current profile again")
        back = sends(quiet_trace(program, 2.0), before)
        self.assertEqual([is_bound_profile(p) for p in back], [False])

        # Transient: nothing was written, Profile1 is still the current profile.
        self.assertEqual(program.files(), files)
        self.assertEqual(setting(program.folder, "CurrentProfile"), "0")

    def test_a_window_that_claims_the_games_process_does_not_switch_the_profile(self):
        program, game = self.start_with_game_on_profile2()

        game_process = self.start("game", [game, "The game"])
        game_window = self.wait_for_window("The game", alive=game_process)
        other = self.start("other", [self.bin_dir / "e2e_window_fixture", "Other program"])
        other_window = self.wait_for_window("Other program", alive=other)
        self.session.tool(["xdotool", "windowactivate", "--sync", str(other_window)])
        # Longer than the follower's gap: the current profile is on the mouse again.
        before = len(quiet_trace(program, 2.0).sent())

        # Another program whose window sets _NET_WM_PID to the game's process.
        impostor = self.start("impostor", [self.bin_dir / "e2e_window_fixture", "Impostor",
                                           str(game_process.pid)])
        impostor_window = self.wait_for_window("Impostor", alive=impostor)
        self.session.tool(["xdotool", "windowactivate", "--sync", str(impostor_window)])
        wait_until(lambda: x_window.active_window(self.session) == impostor_window, REACTION,
                   "the impostor's window to be active")
        self.assertEqual(sends(quiet_trace(program, 2.0), before), [])

        # The game's own window switches.
        self.session.tool(["xdotool", "windowactivate", "--sync", str(game_window)])
        program.wait_for_trace(lambda t: sends(t, before), "the game's profile")
        switched = sends(settled_trace(program), before)
        self.assertEqual([is_bound_profile(p) for p in switched], [True])

"""Profiles and the apply: switching profiles sends and writes nothing; Apply sends the edited
profile and writes every profile and CurrentProfile; Reset asks first; OK closes the window
even when the receiver stops answering."""

from harness import REACTION, Journey, X_TOOLS, wait_until

from journeys.korvane_common import answers, dialog, profile_times, settled_trace, setting

REQUIRED_TOOLS = X_TOOLS


class ApplyTest(Journey):
    def setUp(self):
        super().setUp()
        self.program = self.korvane().start()
        self.program.wait_shown()
        self.arrival = settled_trace(self.program)

    def sent(self):
        return len(self.program.trace().sent())

    def test_switching_profiles_sends_nothing_and_apply_sends_and_writes(self):
        program, folder = self.program, self.program.folder
        files = program.files()
        for element in ("Profile3", "Profile2"):
            program.click(element)
        program.click("Sensitivity")
        settled_trace(program)
        self.assertEqual(self.sent(), len(self.arrival.sent()))
        self.assertEqual(program.files(), files)
        self.assertEqual(setting(folder, "CurrentProfile"), "0")

        before = profile_times(folder)
        program.click("BUTTON_APPLY")
        applied = settled_trace(program, len(self.arrival.sent()) + 1)
        self.assertEqual(len(applied.sent()), len(answers(applied)))
        self.assertEqual(setting(folder, "CurrentProfile"), "1")
        after = profile_times(folder)
        self.assertEqual(sorted(after), [f"Default{n}.pro" for n in range(1, 6)])
        self.assertTrue(all(after[name] > before[name] for name in after), "all five written")
        self.assertTrue(program.is_shown())

    def test_reset_asks_first(self):
        program = self.program
        program.click("Reset")
        dialog(program, "skin_reset_warn.ini").click("BUTTON_CANCEL")
        settled_trace(program)
        self.assertEqual(self.sent(), len(self.arrival.sent()))

        program.click("Reset")
        dialog(program, "skin_reset_warn.ini").click("BUTTON_OK")
        settled_trace(program, len(self.arrival.sent()) + 1)

    def test_ok_closes_to_the_tray_even_when_the_receiver_stops_answering(self):
        program = self.program
        program.control.stop_answering()
        program.click("BUTTON_OK")
        # The first command waits for its echo (three seconds) before the window closes.
        program.wait_hidden(timeout=REACTION + 5)
        self.assertEqual(self.sent(), len(self.arrival.sent()) + 1)
        program.tray_icon()  # still running, in the tray
        program.process.check_running()

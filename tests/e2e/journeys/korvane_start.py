"""Starting korvane: the window shows when the receiver arrives, unless started with "Hide";
a second instance shows the first one's window and "Destroy" ends it."""

from harness import REACTION, Journey, X_TOOLS, wait_until

from journeys.korvane_common import answers, settled_trace

REQUIRED_TOOLS = X_TOOLS


class StartTest(Journey):
    def test_window_shows_at_arrival_and_a_second_instance_brings_it_back(self):
        program = self.korvane().start()
        program.wait_shown()
        arrival = settled_trace(program)
        self.assertEqual(len(arrival.sent()), len(answers(arrival)))
        program.click("BUTTON_EXIT")
        program.wait_hidden()

        again = program.run_again()
        self.assertEqual(again.returncode, 0)
        program.wait_shown()
        self.assertEqual(len(program.trace().sent()), len(arrival.sent()), "showing sends nothing")

        destroy = program.run_again("Destroy")
        self.assertEqual(destroy.returncode, 0)
        self.assertEqual(program.wait_exit(), 0)

    def test_hide_keeps_the_window_hidden_until_the_tray_asks(self):
        program = self.korvane().start("Hide")
        settled_trace(program)
        self.assertFalse(program.is_shown())
        program.click_tray(repeat=2)
        program.wait_shown()
        # Hidden from the start it kept no skins: showing builds them, and its pages switch.
        program.click("Sensitivity")
        wait_until(lambda: program.page_likeness("skin_sensitivity.ini") > 0.9, REACTION,
                   "the sensitivity page shown")

    def test_destroy_without_a_running_instance_ends_at_once(self):
        program = self.korvane()
        destroy = program.run_again("Destroy")
        self.assertEqual(destroy.returncode, 0)
        self.assertFalse((program.folder / "config.ini").exists(), "nothing was written")

"""The tray: Config shows the window while the receiver is connected; unplugging hides the
window and greys Config; Exit and SIGTERM end the program."""

from harness import Journey, X_TOOLS

from journeys.korvane_common import settled_trace

REQUIRED_TOOLS = X_TOOLS


class TrayTest(Journey):
    def test_config_unplug_and_exit(self):
        program = self.korvane().start()
        program.wait_shown()
        settled_trace(program)
        program.click("BUTTON_EXIT")
        program.wait_hidden()
        program.choose_tray_item("Config")
        program.wait_shown()

        program.control.unplug()
        program.wait_hidden()
        # Config is greyed out, so the keys pass over it to Exit.
        program.choose_tray_item("Config")
        self.assertEqual(program.wait_exit(), 0)

    def test_sigterm_takes_the_exit_path(self):
        program = self.korvane().start()
        program.wait_shown()
        settled_trace(program)
        self.assertEqual(program.terminate(), 0)

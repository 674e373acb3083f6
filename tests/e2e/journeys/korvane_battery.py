"""How long the battery lasts: falling readings from the simulated receiver give an estimate of
the time left in `korvanectl status` that agrees with the fall; a level that does not fall
gives none, a rise takes it away, and the readings are kept across a restart. The Help page
charts the readings with the estimate drawn on.

The program's clock is the real one (nothing in a shipped program lets a test move it), so the
readings fall steeply, two raw steps a second: the estimate is then a matter of minutes. The
pause of a second between readings is deliberate: it is the time the fall is measured over."""

import re
import time

from harness import REACTION, Journey, X_TOOLS, wait_until

from journeys.korvane_common import settled_trace

REQUIRED_TOOLS = X_TOOLS

LOW, FULL = 212, 255  # the thresholds of the default battery settings
HELP_PAGE = "skin_help_control.ini"
ESTIMATE = re.compile(r"^Battery: \d+ % \u00b7 about \d+ minutes? left \(to 15 %; falling "
                      r"(?P<rate>[0-9.]+) points an hour\)$", re.M)


def percent(raw):
    return (raw - LOW) * 100 / (FULL - LOW)


class BatteryTimeLeftTest(Journey):
    def status(self, program):
        result = self.session.run([self.bin_dir / "korvanectl", "--dir", program.folder,
                                   "status"], check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def battery_line(self, program):
        return next(line for line in self.status(program).splitlines()
                    if line.startswith("Battery: "))

    def feed(self, program, raw):
        """Sends one reading and waits until the program has received it; returns when."""
        count = program.trace().received().count(bytes([0x75, raw, 0, 0, 0]))
        program.control.battery(raw)
        program.wait_for_trace(
            lambda t: t.received().count(bytes([0x75, raw, 0, 0, 0])) > count,
            f"the battery reading {raw}")
        return time.time()

    def pause(self):
        # The deliberate pause: readings a second apart make a fall of known speed.
        deadline = time.monotonic() + 1.0
        wait_until(lambda: time.monotonic() >= deadline, REACTION, "a second to pass")

    def check_chart(self, program):
        """The Help page shows the chart over its card; a picture of it goes to the output."""
        self.assertEqual(program.run_again().returncode, 0)  # shows the window
        window = program.wait_shown()
        program.click("Help")
        page = program.page_skin(HELP_PAGE)
        chart = page.element("Battery chart")
        card = page.picture().crop(chart.x, chart.y, chart.width, chart.height)
        ox, oy = program.page_offset()

        def shown():
            return window.screenshot().crop(ox + chart.x, oy + chart.y, chart.width,
                                            chart.height)

        wait_until(lambda: shown().fraction_equal(card) < 0.95, REACTION,
                   "the battery chart on the Help page")
        # The page's left column below the device pictures: versions, links and the chart.
        window.screenshot().crop(ox + 10, oy + 266, 292, 206).save_png(
            self.output / "battery-chart.png")
        program.click("BUTTON_CANCEL")
        program.wait_hidden()

    def test_the_time_left_follows_the_readings_and_survives_a_restart(self):
        program = self.korvane().start("Hide")
        settled_trace(program)

        # A level that does not fall: no estimate.
        first = self.feed(program, 240)
        self.pause()
        self.feed(program, 240)
        self.assertNotIn("left", self.battery_line(program))

        # Two raw steps a second: after three readings the fall spans 9 points.
        readings = [240]
        for raw in (238, 236, 234, 232):
            self.pause()
            last = self.feed(program, raw)
            readings.append(raw)
        line = self.battery_line(program)
        found = ESTIMATE.search(line + "\n")
        self.assertIsNotNone(found, line)
        fed_rate = (percent(readings[0]) - percent(readings[-1])) / (last - first) * 3600
        self.assertAlmostEqual(float(found["rate"]) / fed_rate, 1.0, delta=0.35,
                               msg=f"{line} against {fed_rate:.0f} points an hour fed")

        # The readings are kept across a restart: the file is written at the latest at exit,
        # and one more falling reading after the restart has the estimate back.
        self.assertEqual(program.terminate(), 0)
        history = (program.folder / "batteryHistory.txt").read_text()
        self.assertEqual(len(history.splitlines()), 2 + len(readings), history)
        program.start("Hide")
        settled_trace(program)
        self.feed(program, 230)
        line = self.battery_line(program)
        self.assertIsNotNone(ESTIMATE.search(line + "\n"), line)
        self.check_chart(program)

        # A rise (a charge, a new battery) takes the estimate away.
        self.feed(program, 250)
        self.assertNotIn("left", self.battery_line(program))

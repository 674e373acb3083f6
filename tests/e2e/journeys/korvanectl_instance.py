"""korvanectl while korvane runs: apply and status go to the running program, which sends on
its own link to the receiver and answers; while its window is open it refuses to change
anything."""

from harness import Journey, X_TOOLS

from journeys.korvane_common import answers, settled_trace, setting

REQUIRED_TOOLS = X_TOOLS


class KorvanectlThroughKorvaneTest(Journey):
    def korvanectl(self, program, *args, extra_env=None):
        return self.session.run([self.bin_dir / "korvanectl", "--dir", program.folder, *args],
                                check=False, extra_env=extra_env)

    def test_the_running_program_applies_and_answers(self):
        program = self.korvane().start("Hide")
        arrival = settled_trace(program)
        arrival_sent = len(arrival.sent())

        applied = self.korvanectl(program, "apply", "3")
        self.assertEqual((applied.returncode, applied.stdout, applied.stderr),
                         (0, "Applied Profile3\n", ""))
        trace = settled_trace(program, arrival_sent + 1)
        # The whole apply went out on the program's link, each command answered, as at arrival.
        self.assertEqual(len(trace.sent()), 2 * arrival_sent)
        self.assertEqual(len(trace.sent()), len(answers(trace)))
        self.assertEqual(setting(program.folder, "CurrentProfile"), "2")

        status = self.korvanectl(program, "status")
        self.assertEqual(status.returncode, 0, status.stderr)
        self.assertTrue(status.stdout.startswith("Receiver: found, firmware "), status.stdout)
        self.assertEqual(len(program.trace().sent()), 2 * arrival_sent, "status sends nothing")
        # Whatever its environment, korvanectl finds the program that owns the folder.
        elsewhere = self.korvanectl(program, "status",
                                    extra_env={"XDG_RUNTIME_DIR": "/nonexistent/runtime"})
        self.assertEqual((elsewhere.returncode, elsewhere.stdout), (0, status.stdout),
                         elsewhere.stderr)

        # With the window open the user's edits come first.
        self.assertEqual(program.run_again().returncode, 0)
        program.wait_shown()
        refused = self.korvanectl(program, "reset", "3")
        self.assertEqual(refused.returncode, 1)
        self.assertIn("window is open", refused.stderr)
        self.assertEqual(len(program.trace().sent()), 2 * arrival_sent)

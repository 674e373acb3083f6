"""`make run` builds the `programs` target: everything the two programs need to run from the
build tree (their objects and libraries, the skin generator and the skins it writes) and nothing
of the tests, benchmarks or the skin viewers."""

import subprocess
import sys
import unittest

BUILD_DIR = sys.argv.pop(1)

NOT_NEEDED = ("/tests/", "/bench/", "skinview", "popupview", "gtest", "gmock", "benchmark")


def commands(target):
    """Every command that building the target from scratch runs, one a line."""
    return subprocess.run(["ninja", "-C", BUILD_DIR, "-t", "commands", target], check=True,
                          capture_output=True, text=True).stdout.splitlines()


class ProgramsTargetTest(unittest.TestCase):
    def test_programs_target_builds_the_programs_and_their_data_only(self):
        lines = commands("programs")
        links = [line for line in lines if " -o bin/" in line]
        self.assertEqual(sorted(line.split(" -o bin/")[1].split()[0] for line in links),
                         ["korvane", "korvanectl", "skingen"])
        self.assertTrue(any("bin/skingen" in line and "-o bin/" not in line for line in lines),
                        "the skins are generated")
        for line in lines:
            for part in NOT_NEEDED:
                self.assertNotIn(part, line)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
"""Runs one module of end-to-end tests with the harness's guarantees: a missing tool skips
the module (exit 77), every process started is stopped at the end, SIGTERM and an overrun of
the time budget end the tests through their normal clean-up.

    run.py [--bin DIR] [--output DIR] [--budget SECONDS] MODULE [unittest options]

MODULE is journeys/skinview_clicks.py or journeys.skinview_clicks (relative to this folder).
"""

import argparse
import importlib
import os
import signal
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SKIPPED = 77

sys.path.insert(0, str(HERE))

from harness import processes  # noqa: E402
from harness.journey import BIN_VARIABLE, OUTPUT_VARIABLE, remove_work_folders  # noqa: E402
from harness.waiting import WaitTimeout  # noqa: E402
from harness.x_session import missing_tools  # noqa: E402


def module_name(text):
    name = text[:-3] if text.endswith(".py") else text
    return name.replace("/", ".")


def on_stop_signal(number, frame):
    # KeyboardInterrupt leaves unittest at once; the finally block below stops everything.
    raise KeyboardInterrupt(f"signal {number}")


def on_budget_overrun(number, frame):
    raise WaitTimeout("the tests overran their time budget")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", help=f"the build's bin folder (default: ${BIN_VARIABLE})")
    parser.add_argument("--output", help=f"where logs and screenshots go "
                                         f"(default: ${OUTPUT_VARIABLE}, else BIN/../e2e-output)")
    parser.add_argument("--budget", type=int, default=0,
                        help="seconds before the running test is failed (0: none)")
    parser.add_argument("module")
    args, unittest_args = parser.parse_known_args()

    if args.bin:
        os.environ[BIN_VARIABLE] = str(Path(args.bin).resolve())
    if args.output:
        os.environ[OUTPUT_VARIABLE] = str(Path(args.output).resolve())
    elif not os.environ.get(OUTPUT_VARIABLE) and os.environ.get(BIN_VARIABLE):
        os.environ[OUTPUT_VARIABLE] = str(Path(os.environ[BIN_VARIABLE]).parent / "e2e-output")

    module = importlib.import_module(module_name(args.module))
    missing = missing_tools(getattr(module, "REQUIRED_TOOLS", ()))
    if missing:
        print(f"SKIPPED: {module.__name__} needs {', '.join(missing)} "
              f"(scripts/install-deps installs them)")
        return SKIPPED

    processes.become_subreaper()
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, on_stop_signal)
    signal.signal(signal.SIGALRM, on_budget_overrun)
    signal.alarm(args.budget)
    try:
        program = unittest.main(module=module, argv=[sys.argv[0], "-v", *unittest_args],
                                exit=False)
    finally:
        signal.alarm(0)
        processes.stop_all()
        remove_work_folders()
    result = program.result
    if result.testsRun and len(result.skipped) == result.testsRun:
        return SKIPPED
    return 0 if result.wasSuccessful() and result.testsRun else 1


if __name__ == "__main__":
    sys.exit(main())

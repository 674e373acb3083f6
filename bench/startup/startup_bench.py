#!/usr/bin/python3
"""Start-up time, resident memory and idle wake-ups of korvane, side by side with a minimal Qt
Widgets program that shows one window of the same size.

    bench/startup/startup_bench.py [BUILD_BIN_FOLDER] [--runs N]

Runs in its own Xvfb with openbox (both must be installed). For each program it measures, over
N runs: the time from the start of the process to its window being viewable, and the resident
memory a second later. For korvane (simulated receiver, default profile at 500 Hz) it also
counts the context switches of all its threads over 10 s once start-up has settled, with the
window shown and with the program started hidden ("Hide"): an idle program should have none.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

TITLE = "KORVANE wireless mouse"
MINIMAL_TITLE = "KORVANE minimal window"
POLL_S = 0.005


def start_x_session():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write_fd],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = ":" + pipe.readline().strip()
    env = dict(os.environ, DISPLAY=display)
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return env, [wm, xvfb]


def viewable(title, env):
    result = subprocess.run(["xwininfo", "-name", title], env=env, capture_output=True, text=True)
    return "Map State: IsViewable" in result.stdout


def thread_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def program_folder(bin_folder):
    folder = tempfile.mkdtemp(prefix="korvane-bench-")
    for name in ("skins", "Icon.ico", "IconUnplug.ico", "config-set.ini"):
        source = os.path.join(bin_folder, name)
        target = os.path.join(folder, name)
        (shutil.copytree if os.path.isdir(source) else shutil.copy)(source, target)
    return folder


def measure_start(command, title, env):
    """Seconds from start to a viewable window, and the resident memory a second later."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while not viewable(title, env):
            if process.poll() is not None or time.monotonic() - started > 30:
                raise RuntimeError(f"{command[0]} showed no window")
            time.sleep(POLL_S)
        shown = time.monotonic() - started
        time.sleep(1)
        return shown, resident_kib(process.pid)
    finally:
        stop(process)


def measure_idle(command, env, settle_s=3, window_s=10):
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle_s)
        before = thread_switches(process.pid)
        time.sleep(window_s)
        return thread_switches(process.pid) - before
    finally:
        stop(process)


def summary(values):
    return f"{min(values):9.3f} {statistics.median(values):9.3f} {max(values):9.3f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin", nargs="?", default="build/release/bin")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bin_folder = os.path.abspath(args.bin)
    env, session = start_x_session()
    folder = program_folder(bin_folder)
    korvane = [os.path.join(bin_folder, "korvane"), "--dir", folder, "--simulate"]
    minimal = [os.path.join(bin_folder, "korvane_minimal_window")]
    try:
        results = {"korvane": ([], []), "minimal": ([], [])}
        for _ in range(args.runs):  # alternate, so both see the same machine
            for name, command, title in (("korvane", korvane, TITLE),
                                         ("minimal", minimal, MINIMAL_TITLE)):
                shown, rss = measure_start(command, title, env)
                results[name][0].append(shown * 1000)
                results[name][1].append(rss / 1024)
        print(f"{'':26}{'min':>9} {'median':>9} {'max':>9}")
        for name in ("korvane", "minimal"):
            print(f"{name + ' start to window, ms':26}{summary(results[name][0])}")
            print(f"{name + ' resident, MiB':26}{summary(results[name][1])}")
        k_time, m_time = (statistics.median(results[n][0]) for n in ("korvane", "minimal"))
        k_rss, m_rss = (statistics.median(results[n][1]) for n in ("korvane", "minimal"))
        print(f"ratio start time {k_time / m_time:.2f}, ratio resident memory {k_rss / m_rss:.2f}")
        shown_wakeups = measure_idle(korvane, env)
        hidden_wakeups = measure_idle(korvane + ["Hide"], env)
        print(f"idle context switches over 10 s: window shown {shown_wakeups}, "
              f"hidden {hidden_wakeups}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        for process in session:
            stop(process)


if __name__ == "__main__":
    main()

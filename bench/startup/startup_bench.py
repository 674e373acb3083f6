#!/usr/bin/python3
"""Start-up time, resident memory and idle wake-ups of korvane, side by side with a minimal Qt
Widgets program that shows one window of the same size.

    bench/startup/startup_bench.py [BUILD_BIN_FOLDER] [--runs N]

Runs in its own Xvfb with openbox and trayer as tray host (all must be installed; without a tray
korvane minimises its window instead of hiding it), on a full build (`cmake --install` needs
korvanectl too). For each program it measures, over
N runs: the time from the start of the process to its window being viewable, and the resident
memory a second later. korvane's window is then closed to the tray by a click on its close
element, and its resident memory measured again a second after the window is gone (the
all-day case); both figures are given as ratios to the minimal program's, and each is split
into its anonymous pages (heap, pictures), the pages of mapped files (libraries, fonts) and
shared memory (the window's backing store), medians over the runs. For korvane
(simulated receiver, default profile at 500 Hz) it also counts the context switches of all its
threads over 10 s once start-up has settled, with the window shown and with the program
started hidden ("Hide"): an idle program should have none. korvane's own part of the start is
its start to window less the waits the receiver imposes on its arrival (the pause before the
first command, the settle waits, the answers: counted from the commands of its command trace,
see ARRIVAL_PAUSE_MS and below), which are the receiver's, not the program's; what the program
does inside them costs nothing, what runs over them counts. Beside it, the start to window less
the time the apply spent sending (from its first command to the last frame before the window
shows): that flatters work done during the apply's echo waits, which lengthens the sending.
Both programs run with a session bus of their own, as on a
desktop (without one Qt would launch a bus on its first use). Then the resident memory of
both shown at device pixel ratio 2 (QT_SCALE_FACTOR=2), side by side. Last, the size of the
installed program data: a `cmake --install` of the build folder into a temporary prefix, du
of share/korvane.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
from harness.skin_file import SkinFile  # noqa: E402  (the journeys' reader of skin files)

TITLE = "KORVANE wireless mouse"
MINIMAL_TITLE = "KORVANE minimal window"
POLL_S = 0.005
FRAME_SKIN = "skin_config.ini"
CLOSE_ELEMENT = "BUTTON_EXIT"
# The waits the receiver imposes on an arrival, as the program keeps them: the pause between
# the arrival and the first command, the settle wait after each 'R' and 'S' command, the pause
# after the buttons, and the simulated receiver's answer time of each command.
ARRIVAL_PAUSE_MS = 100
SETTLE_MS = 100
SETTLE_COMMANDS = ("52", "53")
BUTTONS_STORED_MS = 100
ANSWER_MS = 1


def start_x_session():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write_fd],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = ":" + pipe.readline().strip()
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().strip())
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    tray = subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                             "request", "--height", "24", "--SetDockType", "true"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return env, [tray, wm, bus, xvfb]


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
    return sum(resident_parts(pid))


RESIDENT_PARTS = ("RssAnon", "RssFile", "RssShmem")
PART_NAMES = ("anonymous", "files", "shared memory")


def resident_parts(pid):
    """KiB resident as anonymous pages, pages of mapped files and shared memory."""
    parts = dict.fromkeys(RESIDENT_PARTS, 0)
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key = line.split(":", 1)[0]
            if key in parts:
                parts[key] = int(line.split()[1])
    return tuple(parts[key] for key in RESIDENT_PARTS)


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


def window_origin(title, env):
    result = subprocess.run(["xwininfo", "-name", title], env=env, capture_output=True, text=True)
    fields = dict(line.strip().split(":", 1) for line in result.stdout.splitlines()
                  if line.strip().startswith(("Absolute upper-left X", "Absolute upper-left Y")))
    return int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])


def close_to_tray(title, close_at, env, process):
    """Clicks the window's close element and waits until the window is gone."""
    x, y = window_origin(title, env)
    subprocess.run(["xdotool", "mousemove", str(x + close_at[0]), str(y + close_at[1]), "click",
                    "1"], env=env, check=True)
    started = time.monotonic()
    while viewable(title, env):
        if process.poll() is not None or time.monotonic() - started > 30:
            raise RuntimeError("the window did not close to the tray")
        time.sleep(POLL_S)


class TraceWatch(threading.Thread):
    """Follows a command trace as it is written: when its first command was sent, when its
    last frame came and the frames so far, until stopped."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path, self.first_sent, self.last_frame, self.text = path, None, None, ""
        self.stopping = threading.Event()

    def run(self):
        seen = 0
        while not self.stopping.wait(0.001):
            try:
                text = Path(self.path).read_text()
            except FileNotFoundError:
                continue
            if len(text) == seen:
                continue
            now, seen, self.text = time.monotonic(), len(text), text
            if self.first_sent is None and text.lstrip().startswith(">"):
                self.first_sent = now
            self.last_frame = now

    def sending_s(self):
        self.stopping.set()
        self.join()
        return 0 if self.first_sent is None else self.last_frame - self.first_sent

    def mandated_s(self):
        """Seconds of the receiver's waits (the ..._MS constants) for the commands seen."""
        self.sending_s()
        commands = [line.split()[1:2] for line in self.text.splitlines()
                    if line.startswith(">")]
        if not commands:
            return 0
        settles = sum(1 for code in commands if code and code[0] in SETTLE_COMMANDS)
        return (ARRIVAL_PAUSE_MS + BUTTONS_STORED_MS + SETTLE_MS * settles +
                ANSWER_MS * len(commands)) / 1000


def measure_start(command, title, env, close_at=None, trace=None):
    """Seconds from start to a viewable window, the resident memory (resident_parts) a second
    later, with close_at (a point of the window) the resident memory a second after a click
    there closed the window to the tray, and with trace (the program writes its command trace
    there) the seconds its apply spent sending before the window showed and the seconds of the
    receiver's waits in it (TraceWatch.mandated_s), as a pair."""
    watch = None
    if trace:
        Path(trace).unlink(missing_ok=True)
        command = command + ["--trace", trace]
        watch = TraceWatch(trace)
        watch.start()
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while not viewable(title, env):
            if process.poll() is not None or time.monotonic() - started > 30:
                raise RuntimeError(f"{command[0]} showed no window")
            time.sleep(POLL_S)
        shown = time.monotonic() - started
        waits = (watch.sending_s(), watch.mandated_s()) if watch else None
        time.sleep(1)
        rss = resident_parts(process.pid)
        hidden_rss = None
        if close_at is not None:
            close_to_tray(title, close_at, env, process)
            time.sleep(1)
            hidden_rss = resident_parts(process.pid)
        return shown, rss, hidden_rss, waits
    finally:
        if watch and watch.is_alive():
            watch.sending_s()
        stop(process)


def installed_data_mib(bin_folder):
    """MiB of share/korvane in a `cmake --install` of the build folder into a temporary prefix."""
    prefix = tempfile.mkdtemp(prefix="korvane-install-")
    try:
        subprocess.run(["cmake", "--install", str(Path(bin_folder).parent), "--prefix", prefix],
                       check=True, stdout=subprocess.DEVNULL)
        data = Path(prefix) / "share" / "korvane"
        total = sum(f.stat().st_size for f in data.rglob("*") if f.is_file())
        return total / (1024 * 1024)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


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
    # A runtime folder of its own: another korvane of this user (a journey, a second bench)
    # would otherwise hold the single-instance lock, and ours would only hand over to it.
    runtime = tempfile.mkdtemp(prefix="korvane-bench-runtime-")
    env["XDG_RUNTIME_DIR"] = runtime
    folder = program_folder(bin_folder)
    korvane = [os.path.join(bin_folder, "korvane"), "--dir", folder, "--simulate"]
    minimal = [os.path.join(bin_folder, "korvane_minimal_window")]
    close_element = SkinFile(Path(folder) / "skins" / FRAME_SKIN).element(CLOSE_ELEMENT)
    try:
        results = {"korvane": ([], [], [], [], []), "minimal": ([], [], [], [], [])}
        trace = os.path.join(folder, "trace.txt")
        parts = {"korvane shown": [], "korvane hidden after shown": [], "minimal shown": []}
        for _ in range(args.runs):  # alternate, so both see the same machine
            for name, command, title, close_at, trace_to in (
                    ("korvane", korvane, TITLE, close_element.centre, trace),
                    ("minimal", minimal, MINIMAL_TITLE, None, None)):
                shown, rss, hidden_rss, waits = measure_start(command, title, env, close_at,
                                                              trace_to)
                results[name][0].append(shown * 1000)
                results[name][1].append(sum(rss) / 1024)
                parts[name + " shown"].append(rss)
                if hidden_rss is not None:
                    results[name][2].append(sum(hidden_rss) / 1024)
                    parts[name + " hidden after shown"].append(hidden_rss)
                if waits is not None:
                    results[name][3].append((shown - waits[0]) * 1000)
                    results[name][4].append((shown - waits[1]) * 1000)
        print(f"{'':40}{'min':>9} {'median':>9} {'max':>9}")
        for name in ("korvane", "minimal"):
            print(f"{name + ' start to window, ms':40}{summary(results[name][0])}")
            print(f"{name + ' resident shown, MiB':40}{summary(results[name][1])}")
        print(f"{'korvane own part (less the waits), ms':40}{summary(results['korvane'][4])}")
        print(f"{'korvane own part (less the sending), ms':40}{summary(results['korvane'][3])}")
        print(f"{'korvane resident hidden after, MiB':40}{summary(results['korvane'][2])}")
        k_time, m_time = (statistics.median(results[n][0]) for n in ("korvane", "minimal"))
        k_own, k_less_sending = (statistics.median(results["korvane"][i]) for i in (4, 3))
        k_rss, m_rss = (statistics.median(results[n][1]) for n in ("korvane", "minimal"))
        k_hidden = statistics.median(results["korvane"][2])
        print(f"ratio start time {k_time / m_time:.2f}, own part {k_own / m_time:.2f} (less the "
              f"sending {k_less_sending / m_time:.2f}), "
              f"resident memory shown {k_rss / m_rss:.2f}, hidden after shown "
              f"{k_hidden / m_rss:.2f}")
        for case, measured in parts.items():
            medians = (statistics.median(run[i] for run in measured) / 1024
                       for i in range(len(RESIDENT_PARTS)))
            print(f"{case + ', MiB:':40}" + ", ".join(
                f"{name} {value:.1f}" for name, value in zip(PART_NAMES, medians)))
        # At device pixel ratio 2 both programs draw four times the pixels: shown memory.
        env2 = dict(env, QT_SCALE_FACTOR="2")
        dense = {"korvane": [], "minimal": []}
        for _ in range(args.runs):
            for name, command, title in (("korvane", korvane, TITLE),
                                         ("minimal", minimal, MINIMAL_TITLE)):
                dense[name].append(sum(measure_start(command, title, env2)[1]) / 1024)
        for name in ("korvane", "minimal"):
            print(f"{name + ' resident at ratio 2, MiB':40}{summary(dense[name])}")
        k_dense, m_dense = (statistics.median(dense[n]) for n in ("korvane", "minimal"))
        print(f"ratio resident memory shown at ratio 2 {k_dense / m_dense:.2f}")
        shown_wakeups = measure_idle(korvane, env)
        hidden_wakeups = measure_idle(korvane + ["Hide"], env)
        print(f"idle context switches over 10 s: window shown {shown_wakeups}, "
              f"hidden {hidden_wakeups}")
        print(f"installed program data (share/korvane): {installed_data_mib(bin_folder):.1f} MiB")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)
        for process in session:
            stop(process)


if __name__ == "__main__":
    main()

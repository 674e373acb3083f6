"""Child processes started in process groups of their own and stopped with everything they
started, also when a test fails or times out.

Every child is the leader of a new session, so one signal reaches all it started. This
process is made a child subreaper, so grandchildren that leave their group (a daemon that
forks twice) are reparented here and stop_strays() finds them.
"""

import ctypes
import os
import signal
import subprocess
import sys
import time

from .waiting import scaled

_PR_SET_CHILD_SUBREAPER = 36
TERMINATE_GRACE = 5.0
KILL_GRACE = 5.0

_running = []  # every ManagedProcess not yet stopped, for stop_all()


def become_subreaper():
    """Orphaned descendants are reparented to this process instead of to init."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass  # without it, stray processes are still found while their parent lives


def process_table():
    """(pid, state, ppid, process group) of every process, read from /proc."""
    table = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                stat = f.read().decode("latin-1")
        except OSError:
            continue
        # The command name may hold blanks and parentheses: the fields follow the last ')'.
        fields = stat[stat.rindex(")") + 2 :].split()
        table.append((int(entry), fields[0], int(fields[1]), int(fields[2])))
    return table


def _reap(pid):
    try:
        os.waitpid(pid, os.WNOHANG)
    except ChildProcessError:
        pass


def tail(path, lines=15):
    """The last lines of a log file, for failure messages."""
    try:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
    except OSError:
        return ""
    return "\n".join(text.splitlines()[-lines:])


class ProcessDied(AssertionError):
    """A process the test relies on has ended."""


class ManagedProcess:
    """A child in its own process group, with its output in log files."""

    def __init__(self, name, args, env, log_dir, pass_fds=(), cwd=None):
        self.name = name
        self.args = [str(a) for a in args]
        log_dir.mkdir(parents=True, exist_ok=True)
        self.stdout_path = log_dir / f"{name}.out"
        self.stderr_path = log_dir / f"{name}.err"
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.popen = subprocess.Popen(
                self.args,
                env=env,
                cwd=cwd,
                stdin=subprocess.DEVNULL,
                stdout=out,
                stderr=err,
                pass_fds=pass_fds,
                start_new_session=True,
            )
        self.pid = self.popen.pid
        self._stopped = False
        _running.append(self)

    @property
    def returncode(self):
        return self.popen.poll()

    def running(self):
        return self.popen.poll() is None

    def check_running(self):
        """Raises ProcessDied with the end of its error log when the process has ended."""
        code = self.popen.poll()
        if code is not None:
            raise ProcessDied(
                f"{self.name} ended with status {code}; end of {self.stderr_path}:\n"
                + tail(self.stderr_path)
            )

    def output(self):
        with open(self.stdout_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def wait(self, timeout):
        """Waits for the process itself to end; returns its status or None on time-out."""
        try:
            return self.popen.wait(scaled(timeout))
        except subprocess.TimeoutExpired:
            return None

    def signal(self, number):
        if self.popen.poll() is None:
            self.popen.send_signal(number)

    def _group_gone(self):
        self.popen.poll()
        alive = False
        for pid, state, ppid, group in process_table():
            if group != self.pid:
                continue
            if state == "Z":
                if ppid == os.getpid() and pid != self.pid:
                    _reap(pid)
            else:
                alive = True
        return not alive and self.popen.poll() is not None

    def _signal_group(self, number):
        try:
            os.killpg(self.pid, number)
        except (ProcessLookupError, PermissionError):
            pass

    def _wait_group_gone(self, seconds):
        deadline = time.monotonic() + seconds
        while not self._group_gone():
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.02)
        return True

    def stop(self, grace=TERMINATE_GRACE):
        """Ends the process and its whole group: SIGTERM, then SIGKILL after grace seconds."""
        if self._stopped:
            return
        self._stopped = True
        if self in _running:
            _running.remove(self)
        if self._group_gone():
            return
        self._signal_group(signal.SIGTERM)
        self._signal_group(signal.SIGCONT)
        if self._wait_group_gone(scaled(grace)):
            return
        self._signal_group(signal.SIGKILL)
        if not self._wait_group_gone(KILL_GRACE):
            print(f"warning: process group of {self.name} ({self.pid}) did not end",
                  file=sys.stderr)


def stop_strays():
    """Kills every remaining child of this process that no ManagedProcess owns (orphans
    reparented here) and reaps it. Returns the pids found."""
    owned = {p.pid for p in _running}
    me = os.getpid()
    strays = [pid for pid, state, ppid, _ in process_table()
              if ppid == me and pid not in owned]
    for pid in strays:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + KILL_GRACE
    for pid in strays:
        while time.monotonic() < deadline:
            try:
                done, _ = os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                break
            if done:
                break
            time.sleep(0.02)
    return strays


def stop_all():
    """Stops every process still running, newest first; the last line of defence."""
    for process in reversed(list(_running)):
        process.stop(grace=1.0)
    stop_strays()

"""Child processes stopped with everything they started, also when a test fails or times out.

Every child starts a session of its own and carries a mark in its environment,
KORVANE_E2E_OWNER=RUN/N, that its descendants inherit. Stopping a child signals exactly the
processes that carry its mark, each through a pidfd after checking the mark, so a process id
or group id that the system has since given to someone else is never signalled. This
process is also made a child subreaper: descendants that drop the mark and lose their parent
are reparented here, where stop_strays() finds them.
"""

import ctypes
import itertools
import os
import secrets
import signal
import subprocess
import sys
import time

from .waiting import scaled

OWNER_VARIABLE = "KORVANE_E2E_OWNER"
TERMINATE_GRACE = 5.0
KILL_GRACE = 5.0
_PR_SET_CHILD_SUBREAPER = 36

_RUN = f"{os.getpid()}-{secrets.token_hex(4)}"
_numbers = itertools.count(1)
_started = []  # every ManagedProcess, to keep their leaders' exit status theirs to reap
_running = []  # every ManagedProcess not yet stopped, for stop_all()


def become_subreaper():
    """Orphaned descendants are reparented to this process instead of to init."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass  # marked descendants are still found; unmarked orphans go to init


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


def owner_of(pid):
    """The mark in a process's environment, None when it has none (or is a zombie)."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            environment = f.read()
    except OSError:
        return None
    key = OWNER_VARIABLE.encode() + b"="
    for entry in environment.split(b"\0"):
        if entry.startswith(key):
            return entry[len(key) :].decode("ascii", "replace")
    return None


def marked_processes(accept):
    """Pids of the live processes whose mark satisfies accept(mark)."""
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            mark = owner_of(entry)
            if mark is not None and accept(mark):
                pids.append(int(entry))
    return pids


def _send(pid, number, accept):
    """Signals pid only while it is still a process whose mark satisfies accept. A pidfd
    pins the process between the check and the signal where the system offers pidfds."""
    try:
        handle = os.pidfd_open(pid)
    except ProcessLookupError:
        return
    except (AttributeError, OSError):
        handle = None  # no pidfds here (old kernel, seccomp): a plain kill after the check
    try:
        mark = owner_of(pid)
        if mark is None or not accept(mark):
            return
        if handle is not None:
            try:
                signal.pidfd_send_signal(handle, number)
                return
            except ProcessLookupError:
                return
            except OSError:
                pass
        os.kill(pid, number)
    except ProcessLookupError:
        pass
    finally:
        if handle is not None:
            os.close(handle)


def _reap_orphans():
    """Reaps zombie children of this process that no Popen waits for."""
    leaders = {p.pid for p in _started if p.popen.returncode is None}
    me = os.getpid()
    for pid, state, ppid, _ in process_table():
        if ppid == me and state == "Z" and pid not in leaders:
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
    """A child in a session of its own, with its output in log files."""

    def __init__(self, name, args, env, log_dir, pass_fds=(), cwd=None, stdin=None):
        """stdin=subprocess.PIPE gives the child a pipe to write to (self.popen.stdin)."""
        self.name = name
        self.args = [str(a) for a in args]
        self.owner = f"{_RUN}/{next(_numbers)}"
        env = dict(env)
        env[OWNER_VARIABLE] = self.owner
        log_dir.mkdir(parents=True, exist_ok=True)
        self.stdout_path = log_dir / f"{name}.out"
        self.stderr_path = log_dir / f"{name}.err"
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.popen = subprocess.Popen(
                self.args,
                env=env,
                cwd=cwd,
                stdin=subprocess.DEVNULL if stdin is None else stdin,
                stdout=out,
                stderr=err,
                pass_fds=pass_fds,
                start_new_session=True,
            )
        self.pid = self.popen.pid
        self._stopped = False
        _started.append(self)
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

    def members(self):
        """Pids of the live processes this one started, itself included."""
        return marked_processes(lambda mark: mark == self.owner)

    def _signal_members(self, number):
        for pid in self.members():
            _send(pid, number, lambda mark: mark == self.owner)

    def _wait_all_gone(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            self.popen.poll()
            _reap_orphans()
            if self.popen.returncode is not None and not self.members():
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.02)

    def stop(self, grace=TERMINATE_GRACE):
        """Ends the process and all it started: SIGTERM, then SIGKILL after grace seconds."""
        if self._stopped:
            return
        self._stopped = True
        if self in _running:
            _running.remove(self)
        if self._wait_all_gone(0):
            return
        self._signal_members(signal.SIGTERM)
        self._signal_members(signal.SIGCONT)
        if self._wait_all_gone(scaled(grace)):
            return
        self._signal_members(signal.SIGKILL)
        if not self._wait_all_gone(KILL_GRACE):
            print(f"warning: processes of {self.name} ({self.pid}) did not end",
                  file=sys.stderr)


def stop_strays():
    """Kills what is left of this run besides the processes still running: marked processes
    of stopped ManagedProcesses, and children of this process that no ManagedProcess owns
    (orphans without the mark reparented here, tools cut off by a signal). Returns their
    pids."""
    kept = {p.owner for p in _running}
    leaders = {p.pid for p in _running}

    def stray(mark):
        return mark.startswith(_RUN + "/") and mark not in kept

    me = os.getpid()
    children = [pid for pid, state, ppid, _ in process_table()
                if ppid == me and state != "Z" and pid not in leaders]
    marked = marked_processes(stray)
    for pid in marked:
        _send(pid, signal.SIGKILL, stray)
    for pid in children:
        try:
            os.kill(pid, signal.SIGKILL)  # a child of ours: its pid cannot have been reused
        except ProcessLookupError:
            pass
    strays = sorted(set(marked) | set(children))
    deadline = time.monotonic() + KILL_GRACE
    while time.monotonic() < deadline:
        _reap_orphans()
        if not marked_processes(stray) and not any(
                ppid == me and pid in strays for pid, _, ppid, _ in process_table()):
            break
        time.sleep(0.02)
    return strays


def stop_all():
    """Stops every process still running, newest first; the last line of defence."""
    for process in reversed(list(_running)):
        process.stop(grace=1.0)
    stop_strays()

#!/usr/bin/python3
"""Stands in for bin/korvane in the harness's own tests: takes the same options, writes a
trace, serves the simulated receiver's control channel, records its command line in
$FAKE_KORVANE_LOG and ends cleanly on SIGTERM."""

import os
import signal
import socket
import sys

# Reports the control commands make the fake receiver send.
REPORTS = {"dpi 3": "< 76 03 00 00 00", "battery 3900": "< 75 0F 3C 00 00"}


def option(args, name):
    return args[args.index(name) + 1] if name in args else None


def main():
    args = sys.argv[1:]
    with open(os.environ["FAKE_KORVANE_LOG"], "a") as log:
        log.write(" ".join(args) + "\n")
    folder = option(args, "--dir")
    if not os.path.isdir(os.path.join(folder, "skins")):
        print("fake korvane: no skins in --dir", file=sys.stderr)
        return 1
    control = option(args, "--simulate-control")
    if control is None:
        return 0  # a second instance: it would hand its request over and end
    trace = open(option(args, "--trace"), "w", buffering=1)
    trace.write("> 53 00 FF 5A B5 00\n< 53 00 00 00 00\n")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(control)
    server.listen()
    while True:
        connection, _ = server.accept()
        with connection:
            line = connection.makefile("rb").readline().decode().rstrip("\n")
            if not line:
                continue  # a probe that only connected
            if line in REPORTS:
                trace.write(REPORTS[line] + "\n")
                connection.sendall(b"ok\n")
            elif line in ("unplug", "plug", "stop-answering"):
                trace.write(f"# {line}\n")
                connection.sendall(b"ok\n")
            else:
                connection.sendall(f"error: unknown command {line}\n".encode())


if __name__ == "__main__":
    sys.exit(main())

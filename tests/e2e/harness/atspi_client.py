"""A screen reader's view of one program, for the harness: run with the system interpreter in
the test session's environment (its D-Bus session bus), it finds accessible objects of the
program through AT-SPI (python3-pyatspi) and prints one JSON line.

    atspi_client.py PID find ROLE NAME     {"found": true, "name": ..., "states": [...],
                                            "value": the current value of a slider or spin box}
    atspi_client.py PID do ROLE NAME ACTION
    atspi_client.py PID focused            {"role": ..., "name": ...} of the focused object

NAME matches a name equal to it or starting with it followed by ", " (what the element shows
after its name, a profile's own name for one)."""

import json
import sys

import pyatspi

MAX_DEPTH = 8


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node, depth=0):
    if depth > MAX_DEPTH:
        return
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def matches(accessible, role, name):
    text = accessible.name or ""
    return accessible.getRoleName() == role and (text == name or text.startswith(name + ", "))


def states(accessible):
    return sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())


def find(app, role, name):
    for accessible in descendants(app):
        if matches(accessible, role, name) and "showing" in states(accessible):
            return accessible
    return None


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        print(json.dumps({"error": f"no accessible application of process {pid}"}))
        return 1
    if command == "focused":
        # The window holding the focus says so too: the deepest focused object is the one.
        focused = [a for a in descendants(app) if "focused" in states(a)]
        last = focused[-1] if focused else None
        print(json.dumps({"role": last and last.getRoleName(), "name": last and last.name}))
        return 0
    role, name = sys.argv[3], sys.argv[4]
    accessible = find(app, role, name)
    if accessible is None:
        print(json.dumps({"found": False}))
        return 0
    if command == "find":
        answer = {"found": True, "name": accessible.name, "states": states(accessible)}
        try:
            answer["value"] = accessible.queryValue().currentValue
        except NotImplementedError:
            pass
        print(json.dumps(answer))
        return 0
    if command == "do":
        wanted = sys.argv[5].lower()
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if wanted not in [n.lower() for n in names]:
            print(json.dumps({"error": f"no action {wanted!r}; it has {names}"}))
            return 1
        action.doAction([n.lower() for n in names].index(wanted))
        print(json.dumps({"found": True, "done": wanted}))
        return 0
    print(json.dumps({"error": f"unknown command {command!r}"}))
    return 1


if __name__ == "__main__":
    sys.exit(main())

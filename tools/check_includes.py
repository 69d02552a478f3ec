#!/usr/bin/env python3
"""Checks the rooms' include directions: every project include of a tracked .cpp/.h points to
its own room or to a room listed below it, nothing below ui/ (and the two Qt helpers) includes
Qt, and no two files include each other, directly or through others. Prints each fault and
exits with 1; prints a one-line summary and exits with 0 when there is none."""
import os
import re
import subprocess
import sys

# Each room and the rooms it may include (its own room is always allowed). Test files may also
# include testing/.
BELOW = {
    "platform": set(),
    "testing": {"platform"},
    "records": {"platform"},
    "engine": {"platform"},
    "spectra": {"platform", "engine"},
    "inelastic": {"platform", "engine", "spectra"},
    "design": {"platform", "records"},
    "measures": {"platform", "records", "spectra", "engine"},
    "suite": {"platform", "records", "spectra", "engine", "design", "measures"},
    "processing": {"platform", "records", "engine", "spectra", "measures"},
    "synthesis": {"platform", "records", "engine", "spectra", "design", "measures", "processing"},
    "presentation": {"platform", "records", "engine", "spectra", "inelastic", "design", "measures",
                     "suite", "processing", "synthesis"},
    "qtfont": {"platform"},
    "cli": {"platform", "records", "engine", "spectra", "inelastic", "design", "measures", "suite",
            "processing", "synthesis", "presentation"},
}
ENGINES = set(BELOW) - {"testing", "qtfont"}
FRONT_ENDS = {"ui": ENGINES | {"qtfont"}, "batch": ENGINES | {"qtfont"},
              "spectrum_cli": ENGINES, "suite_cli": ENGINES, "process_cli": ENGINES,
              "python": ENGINES}
BELOW.update(FRONT_ENDS)
ANYTHING = set(BELOW) | {"ui"}
for top in ("bench", "fuzz", "tests", "examples"):
    BELOW[top] = ANYTHING
QT_ROOMS = {"ui", "qtfont", "batch", "bench", "tests"}

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)


def main():
    top = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                         text=True, check=True).stdout.strip()
    os.chdir(top)
    files = [f for f in subprocess.run(["git", "ls-files", "*.cpp", "*.h"], capture_output=True,
                                       text=True, check=True).stdout.split() if "/" in f]
    faults = []
    graph = {}
    for path in files:
        room = path.split("/", 1)[0]
        allowed = BELOW.get(room)
        if allowed is None:
            faults.append(f"{path}: the room {room}/ is not in tools/check_includes.py's map")
            continue
        is_test = path.endswith("_test.cpp") or path.endswith("_test.h")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        graph.setdefault(path, [])
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                if name.startswith("Q") and room not in QT_ROOMS:
                    faults.append(f"{path}: includes <{name}>, but {room}/ is below the window")
                continue
            target_room = name.split("/", 1)[0] if "/" in name else room
            graph[path].append(name)
            if target_room == room or target_room in allowed:
                continue
            if is_test and target_room == "testing":
                continue
            faults.append(f"{path}: includes \"{name}\", but {room}/ may not use {target_room}/")
    # Loops among files: a depth-first search that meets a file still on its path.
    state = {}

    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, []):
            if nxt not in graph:
                continue
            if state.get(nxt) == 1:
                loop = stack[stack.index(nxt):] + [nxt]
                faults.append("include loop: " + " -> ".join(loop))
            elif state.get(nxt) is None:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if state.get(node) is None:
            visit(node, [])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include fault(s)")
        return 1
    print(f"Includes: {len(files)} files, every include points down, no loops")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the rooms' include directions against the CMake links: every project include of a
tracked .cpp/.h points to its own room or to a room its room's targets link (directly or
through the rooms they link), only rooms that link Qt include Qt, and no two files include
each other, directly or through others. Prints each fault and exits with 1; prints a one-line
summary and exits with 0 when there is none.

The layering is written once, in the rooms' CMakeLists.txt: a room is a folder with a
CMakeLists.txt (the longest such folder holding a file is its room), and what it may use is
what the target_link_libraries of the targets it defines name. A test file (*_test.cpp,
*_test.h) may also use what its room's test programs link (nj_layer_tests' extra libraries and
the targets named *_tests), testing/ among them."""
import os
import re
import subprocess
import sys

# Folders of fixtures and of the scripts that make them, built by no room of their own: they
# may include anything.
FREE = {"tests", "examples"}

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)
COMMAND = re.compile(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(")
VARIABLE = re.compile(r"\$\{([A-Za-z0-9_]+)\}")
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}
DEFINES = {"nj_layer", "add_library", "add_executable", "pybind11_add_module"}


def commands(text):
    """The CMake commands of a file as (name, arguments), comments dropped."""
    text = "\n".join(line.split("#", 1)[0] for line in text.splitlines())
    found = []
    pos = 0
    while True:
        m = COMMAND.search(text, pos)
        if not m:
            return found
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        found.append((m.group(1), text[m.end():i - 1].replace('"', "").split()))
        pos = i


class Room:
    def __init__(self):
        self.targets = set()     # the libraries and programs it defines
        self.links = set()       # what they link
        self.test_links = set()  # what its test programs link besides


def layer_test_links():
    """What nj_layer_tests (the top CMakeLists.txt) links every room's test program with."""
    with open("CMakeLists.txt", encoding="utf-8") as f:
        found = commands(f.read())
    links, inside = set(), False
    for name, args in found:
        if name == "function":
            inside = args[:1] == ["nj_layer_tests"]
        elif name == "endfunction":
            inside = False
        elif inside and name == "target_link_libraries":
            links.update(a for a in args[1:] if a not in KEYWORDS and "$" not in a)
    return links


def read_rooms(folders):
    """Room folder -> Room, from each folder's CMakeLists.txt."""
    layer_tests = layer_test_links()
    rooms = {}
    for folder in folders:
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = f.read()
        room = rooms.setdefault(folder, Room())
        variables = {}
        for name, args in commands(text):
            def expand(items):
                out = []
                for item in items:
                    m = VARIABLE.fullmatch(item)
                    out.extend(variables.get(m.group(1), []) if m else [item])
                return out
            if name == "set" and args:
                variables[args[0]] = expand(args[1:])
            elif name == "list" and len(args) > 1 and args[0] == "APPEND":
                variables.setdefault(args[1], []).extend(expand(args[2:]))
            elif name in DEFINES and args and "$" not in args[0]:
                room.targets.add(args[0])
            elif name == "target_link_libraries" and args:
                items = [a for a in expand(args[1:]) if a not in KEYWORDS]
                (room.test_links if args[0].endswith("_tests") else room.links).update(items)
            elif name == "nj_layer_tests" and args:
                room.test_links.update(expand(args[1:]) + sorted(layer_tests))
    return rooms


def layering(rooms):
    """Room -> (rooms it may use, whether it sees Qt, rooms its tests may use)."""
    owner = {t: folder for folder, room in rooms.items() for t in room.targets}

    def closure(items):
        used, qt, todo = set(), False, list(items)
        seen = set()
        while todo:
            item = todo.pop()
            if item in seen:
                continue
            seen.add(item)
            if item in owner:
                used.add(owner[item])
                todo.extend(rooms[owner[item]].links)
            elif item.startswith("Qt6::"):
                qt = True
        return used, qt

    table = {}
    for folder, room in rooms.items():
        used, qt = closure(room.links)
        test_used, _ = closure(room.links | room.test_links)
        table[folder] = (used, qt, test_used)
    return table


def room_of(path, folders):
    """The longest room folder holding path, or None."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    top = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True,
                         text=True, check=True).stdout.strip()
    os.chdir(top)
    tracked = subprocess.run(["git", "ls-files"], capture_output=True, text=True,
                             check=True).stdout.split()
    folders = sorted({os.path.dirname(f) for f in tracked
                      if os.path.basename(f) == "CMakeLists.txt" and "/" in f})
    table = layering(read_rooms(folders))
    every_room = set(folders)
    for free in FREE:
        table[free] = (every_room, True, every_room)
    rooms = sorted(table)
    files = [f for f in tracked if f.endswith((".cpp", ".h")) and "/" in f]
    faults = []
    graph = {}
    for path in files:
        room = room_of(path, rooms)
        if room is None:
            faults.append(f"{path}: its folder has no CMakeLists.txt of a room "
                          f"(nor is it one of {', '.join(sorted(FREE))})")
            continue
        used, qt, test_used = table[room]
        is_test = path.endswith("_test.cpp") or path.endswith("_test.h")
        allowed = test_used if is_test else used
        with open(path, encoding="utf-8") as f:
            text = f.read()
        graph.setdefault(path, [])
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                if name.startswith("Q") and not qt:
                    faults.append(f"{path}: includes <{name}>, but {room}/ links no Qt")
                continue
            target_room = room_of(name, rooms) if "/" in name else room
            graph[path].append(name)
            if target_room == room or target_room in allowed:
                continue
            if target_room is None:
                faults.append(f"{path}: includes \"{name}\", which is in no room")
                continue
            faults.append(f"{path}: includes \"{name}\", but {room}/ links nothing of "
                          f"{target_room}/ (its CMakeLists.txt's target_link_libraries)")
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
    print(f"Includes: {len(files)} files in {len(rooms)} rooms, every include points down "
          "along the CMake links, no loops")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the rooms' include rules of ARCHITECTURE.md: each core room includes only the rooms
below it, no core room includes a front end or anything but the standard library, and the front
ends include the core but not one another; no core room uses a library beyond the C++ and C
system libraries (Qt is app/'s, emscripten web/'s). Every room is named in ARCHITECTURE.md's code map.
`python3 scripts/check-rooms.py` prints each include that breaks a rule, with status 1."""
import re
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent

# The core's rooms from the bottom up: each may include those before it.
core = ["text", "grammar", "parse", "convert", "analysis", "proof", "repair", "exercise", "views"]
# The front ends: the core, their own room, and the platform each is built on.
front_ends = {"cli": set(), "app": {"Qt"}, "web": {"emscripten"}}

# Includes that break the order, each with the reason it must; none today, and none may be
# added without changing the order in ARCHITECTURE.md.
known = set()

include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
problems = []


# The libraries beyond the C++ and C system libraries that a header can come from.
def library_of(header):
    first = header.split("/", 1)[0]
    if first.startswith("Q"):
        return "Qt"
    return first if first in ("emscripten", "gtest", "gmock", "benchmark") else None


def room_of(header):
    first = header.split("/", 1)[0]
    return first if "/" in header else None


for room in core + list(front_ends):
    for path in sorted((root / room).rglob("*")):
        if path.suffix not in (".h", ".cpp") or "tests" in path.relative_to(root).parts[1:]:
            continue
        name = path.relative_to(root).as_posix()
        for quote, header in include.findall(path.read_text(encoding="utf-8")):
            target = room_of(header)
            if quote == "<":
                library = library_of(header)
                if library and library not in front_ends.get(room, set()):
                    problems.append(f"{name}: <{header}>: {room}/ may not use {library}")
                continue
            if target is None or target == room or (name, header) in known:
                continue
            if room in core:
                allowed = core[: core.index(room)]
            else:
                allowed = core
            if target not in allowed:
                problems.append(f"{name}: \"{header}\": {room}/ may not include {target}/")

# Every room in the code map, and no folder of the core's sources left out of the order above.
architecture = (root / "ARCHITECTURE.md").read_text(encoding="utf-8")
for room in core + list(front_ends):
    if f"`{room}/`" not in architecture:
        problems.append(f"ARCHITECTURE.md: the code map does not name {room}/")
cmake = (root / "CMakeLists.txt").read_text(encoding="utf-8")
core_sources = re.search(r"add_library\(orvane_core STATIC(.*?)\)", cmake, re.S)
for folder in sorted({s.split("/")[0] for s in re.findall(r"^\s*(\w+/\S+\.cpp)", core_sources.group(1), re.M)}):
    if folder not in core:
        problems.append(f"CMakeLists.txt: orvane_core builds {folder}/, which is no room of the order")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)

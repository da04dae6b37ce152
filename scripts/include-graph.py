#!/usr/bin/env python3
"""Prints the folder -> folder edges of the product's #include lines, with how many lines
make each edge. A folder's ui/ is a node of its own (monitor/ui, speech/ui, ...).

With --check it prints every edge the table below does not allow, with the lines that make
it, and exits 1 when there is one: dependencies point from the windows to the logic to the
engine and the platform, never back.
"""

import argparse
import collections
import os
import re
import sys

# What each folder may include besides itself. An include from a folder missing here fails the
# check, so that a new folder takes its place in the order on purpose.
WINDOWS = {"widgets", "prompt", "platform"}  # what every folder's windows may use
ALLOWED = {
    "engine": set(),
    "platform": set(),
    "prompt": set(),
    "widgets": {"prompt"},
    "learned": {"platform"},
    "builtin": {"learned", "platform"},
    "offline": {"engine", "platform"},
    "speech": {"prompt", "platform"},
    "zone": {"prompt", "platform"},
    "update": {"prompt", "platform"},
    "monitor": {"engine", "learned", "builtin", "speech", "prompt", "platform"},
    "companion": {"speech", "platform"},
    "companion/ui": {"companion", "speech"} | WINDOWS,
    "monitor/ui": {"monitor", "speech"} | WINDOWS,
    "offline/ui": {"offline", "monitor"} | WINDOWS,
    "speech/ui": {"speech", "monitor"} | WINDOWS,
    "update/ui": {"update", "monitor"} | WINDOWS,
    "zone/ui": {"zone", "monitor"} | WINDOWS,
    "tools": {"offline", "builtin", "learned", "engine", "monitor", "platform"},
    "app": {"monitor/ui", "offline/ui", "speech/ui", "update/ui", "zone/ui", "monitor", "engine"} | WINDOWS,
}

# Tests, benchmarks and fuzz targets use every layer and are no layer themselves.
NOT_PRODUCT = {"tests", "bench", "fuzz"}


def is_build_tree(directory):
    # Build directories inside the checkout hold generated sources that include the product.
    return os.path.isfile(os.path.join(directory, "CMakeCache.txt"))

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def node_of(path):
    parts = path.split("/")
    if len(parts) > 2 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def target_of(root, including, name):
    """The repository path an include names, or None for generated and system headers."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    if os.path.isfile(os.path.join(root, name)):
        return os.path.normpath(name)
    return None


def include_lines(root):
    """(from node, to node, "file:line") for every include that crosses a folder."""
    for folder in sorted(os.listdir(root)):
        top = os.path.join(root, folder)
        if folder.startswith(".") or folder in NOT_PRODUCT or not os.path.isdir(top) or is_build_tree(top):
            continue
        for directory, subdirs, files in os.walk(top):
            subdirs[:] = sorted(d for d in subdirs if not is_build_tree(os.path.join(directory, d)))
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, file), root)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        target = match and target_of(root, path, match.group(1))
                        if target and node_of(path) != node_of(target):
                            yield node_of(path), node_of(target), f"{path}:{number}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="fail on an edge the table does not allow")
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    edges = collections.defaultdict(list)
    for source, target, where in include_lines(root):
        edges[(source, target)].append(where)

    if not args.check:
        for (source, target), lines in sorted(edges.items()):
            print(f"{source} -> {target} ({len(lines)})")
        return 0

    wrong = {edge: lines for edge, lines in edges.items() if edge[1] not in ALLOWED.get(edge[0], set())}
    for (source, target), lines in sorted(wrong.items()):
        reason = "" if source in ALLOWED else f" ({source} has no place in the table)"
        print(f"{source} -> {target}{reason}:")
        for where in lines:
            print(f"    {where}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())

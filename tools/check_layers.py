#!/usr/bin/env python3
"""Checks that includes under src/ go one way: platform <- core <- the game <- app.

Fails, naming file and line, when
  - a platform/ file includes anything outside platform/;
  - a core/ file includes anything outside core/ and platform/;
  - a model or runtime file (not in ui/ nor in a view sub-folder) includes a view: a file in
    ui/, in platform/ui/ or in a view sub-folder;
  - any file outside app/ includes app/;
  - a game folder includes another game folder along an edge the allow-list does not name.
The allow-list (tools/layers_allow.txt) names today's accepted game-to-game folder edges, the
headers of ui/ that are contracts rather than views (the panel manager and its ids), and the
model files that still reach a view, each with a reason; a new edge is a conscious change.
Prints the folder-to-folder include matrix. Python 3 standard library only.

usage: check_layers.py [--src DIR] [--allow FILE] [--quiet]
"""
import argparse
import os
import re
import sys
from collections import Counter

GAME = ["core", "economy", "passages", "transport", "points", "crowds", "events", "boosters",
        "ui", "tutorial", "services"]
# Sub-folders of a feature that hold its screens, panels, buttons and label views.
VIEW_FOLDERS = {"world_map", "hud", "upgrade_panel", "house_screens", "views"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def top(path):
    return path.split("/", 1)[0]


def is_view(path):
    parts = path.split("/")
    if parts[0] == "ui":
        return True
    if parts[0] == "platform" and len(parts) > 1 and parts[1] == "ui":
        return True
    return any(p in VIEW_FOLDERS for p in parts[1:-1])


def read_allow(path):
    edges, files, contracts = set(), {}, {}
    if not path or not os.path.exists(path):
        return edges, files
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "edge" and len(words) == 4 and words[2] == "->":
                edges.add((words[1], words[3]))
            elif words[0] in ("view", "contract") and len(words) == 2:
                reason = raw.split("#", 1)[1].strip() if "#" in raw else ""
                if not reason:
                    sys.exit(f"{path}:{n}: '{words[0]}' needs a reason after '#'")
                (files if words[0] == "view" else contracts)[words[1]] = reason
            else:
                sys.exit(f"{path}:{n}: expected 'edge A -> B', 'view FILE  # reason' or "
                         "'contract HEADER  # reason'")
    return edges, files, contracts


def scan(src):
    for dirpath, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".hpp", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield rel, n, m.group(1)


def check(src, allow_path):
    edges_ok, view_ok, contracts = read_allow(allow_path)
    problems, matrix, used_edges = [], Counter(), set()
    for rel, line, inc in scan(src):
        if not os.path.exists(os.path.join(src, inc)):
            continue  # a system or third-party header spelled with quotes
        a, b = top(rel), top(inc)
        if a != b:
            matrix[(a, b)] += 1
        where = f"{rel}:{line}: includes \"{inc}\""
        if a == "platform" and b != "platform":
            problems.append(f"{where}: the engine layer includes only platform/")
        elif a == "core" and b not in ("core", "platform"):
            problems.append(f"{where}: core/ includes only core/ and platform/")
        if b == "app" and a != "app":
            problems.append(f"{where}: nothing includes app/ but app/ itself")
        if (a in GAME and not is_view(rel) and is_view(inc) and inc not in contracts
                and rel not in view_ok):
            problems.append(f"{where}: a model or runtime file includes a view")
        if a in GAME and b in GAME and a != b and a != "core" and b != "core":
            used_edges.add((a, b))
            if (a, b) not in edges_ok:
                problems.append(f"{where}: {a}/ -> {b}/ is not an allowed folder edge")
    return problems, matrix, used_edges, edges_ok, view_ok


def print_matrix(matrix):
    names = sorted({a for a, _ in matrix} | {b for _, b in matrix})
    width = max(len(n) for n in names) if names else 0
    print("includes from row to column:")
    print(" " * (width + 1) + " ".join(f"{n[:6]:>6}" for n in names))
    for a in names:
        cells = " ".join(f"{(matrix[(a, b)] or ''):>6}" for b in names)
        print(f"{a:>{width}} {cells}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--src", default=os.path.join(here, "..", "src"))
    ap.add_argument("--allow", default=os.path.join(here, "layers_allow.txt"))
    ap.add_argument("--quiet", action="store_true", help="no matrix")
    args = ap.parse_args()
    if not os.path.isdir(args.src):
        print(f"check_layers: {args.src}: no such folder", file=sys.stderr)
        return 2
    problems, matrix, used, edges_ok, _ = check(args.src, args.allow)
    if not args.quiet:
        print_matrix(matrix)
    for stale in sorted(edges_ok - used):
        print(f"check_layers: note: allowed edge {stale[0]} -> {stale[1]} is no longer used")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} include(s) break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

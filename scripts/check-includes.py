#!/usr/bin/env python3
"""The include rules of the sources: arrows point down only, no circles, and no Qt below ui/.

Each file belongs to a layer; a file may include files of its own layer or a lower one. A
header and its source file count as one node of the graph, which must have no circle. The
Qt-free folders include no Qt header. Run from anywhere; exits 1 with a list of what breaks a
rule.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Layers, lowest first; the longest matching prefix decides a file's layer.
LAYERS = [
    (0, ["texts/", "common/", "pictures/"]),
    (1, ["engine/"]),
    (2, ["presentation/"]),
    (3, ["layerbreak/", "projectfile/", "prefs/", "print/", "media/", "recovery/"]),
    (4, ["ui/controls/", "ui/windowlayout.h"]),
    (5, ["ui/panels/", "ui/dialogs/", "ui/editcontroller", "ui/projectview.h"]),
    (6, ["ui/commands/", "ui/preferences/"]),
    (7, ["ui/window1"]),
    (8, ["app/", "cli/"]),
    (9, ["tests/", "bench/", "fuzz/"]),
]
QT_FREE = ["texts/", "common/", "engine/", "presentation/", "layerbreak/", "projectfile/",
           "prefs/", "print/reportplan", "print/reportwriter", "print/assetblock", "print/drawops",
           "cli/"]
QT_ALLOWED_IN_CLI = ["cli/pdfmain"]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer(path):
    best = None
    for level, prefixes in LAYERS:
        for p in prefixes:
            if path.startswith(p) and (best is None or len(p) > best[1]):
                best = (level, len(p))
    return best[0] if best else None


def node(path):
    return os.path.splitext(path)[0]


def sources():
    for top in ["texts", "common", "pictures", "engine", "presentation", "layerbreak",
                "projectfile", "prefs", "print", "media", "recovery", "ui", "app", "cli", "tests", "bench",
                "fuzz"]:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if f.endswith((".h", ".cpp", ".inc", ".h.in")):
                    yield os.path.relpath(os.path.join(dirpath, f), ROOT)


def main():
    problems = []
    graph = {}
    for path in sources():
        own = layer(path)
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                where = f"{path}:{number}"
                if target.startswith("Q") and "/" not in target:
                    if any(path.startswith(p) for p in QT_FREE) and not any(
                            path.startswith(p) for p in QT_ALLOWED_IN_CLI):
                        problems.append(f"{where}: Qt header <{target}> below ui/")
                    continue
                if target.endswith(".h.in"):
                    continue
                if target.startswith("common/version.h"):
                    target = "common/version.h.in"
                if not os.path.exists(os.path.join(ROOT, target)):
                    continue  # a system header, a generated form
                theirs = layer(target)
                if own is not None and theirs is not None and theirs > own:
                    problems.append(f"{where}: {path} (layer {own}) includes {target} "
                                    f"(layer {theirs}): an arrow upwards")
                if node(target) != node(path):
                    graph.setdefault(node(path), set()).add(node(target))

    # Circles: a depth-first search for a back edge.
    state = {}

    def visit(n, trail):
        state[n] = 1
        trail.append(n)
        for m in sorted(graph.get(n, ())):
            if state.get(m) == 1:
                problems.append("circle: " + " -> ".join(trail[trail.index(m):] + [m]))
            elif m not in state:
                visit(m, trail)
        trail.pop()
        state[n] = 2

    for n in sorted(graph):
        if n not in state:
            visit(n, [])

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

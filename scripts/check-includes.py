#!/usr/bin/env python3
"""The include rules of the sources: arrows point down only, no circles, Qt and FFmpeg only where
the layering lets them in.

Each file belongs to a layer; a file may include files of its own layer or a lower one. A header
and its source file count as one node of the graph, which must have no circle. Below ui/ nothing
includes a Qt header except the few places named in QT_BELOW_UI; only media/ (and the test media
maker) includes FFmpeg's. A quoted include names a file of the repository (from the root, beside
the including file, or from the test or benchmark folder) or one the build generates; one that
names nothing, or climbs with "..", breaks a rule. The custom widgets a Designer form names count
as includes of the form. Run from anywhere (--root checks another tree); exits 1 with a list of
what breaks a rule.
"""
import argparse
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
    (5, ["ui/panels/", "ui/dialogs/", "ui/editcontroller", "ui/document", "ui/projectview.h"]),
    (6, ["ui/commands/", "ui/preferences/"]),
    (7, ["ui/window1"]),
    (8, ["app/", "cli/"]),
    (9, ["tests/", "bench/", "fuzz/"]),
]
# Below ui/ (and in the command-line report) Qt is only here: the pictures (Qt Gui), the print
# renderer and its dialogs (Qt PrintSupport), the recovery copies (Qt Core) and the PDF helper of
# quorvex-report.
QT_CHECKED = ["texts/", "common/", "pictures/", "engine/", "presentation/", "layerbreak/",
              "projectfile/", "prefs/", "print/", "media/", "recovery/", "cli/"]
QT_BELOW_UI = ["pictures/", "print/reportrender", "print/pdfreport", "print/printcommands",
               "recovery/", "cli/pdfmain"]
FFMPEG_ALLOWED = ["media/", "tests/media/make_test_subtitles"]
FFMPEG = re.compile(r"^lib(avformat|avcodec|avutil|avfilter|avdevice|swscale|swresample|postproc)/")
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]*|Qt[A-Za-z0-9]*/.*)$")
# Folders whose files are found by their own name too (the tests' and benchmarks' include folders).
SEARCH_FOLDERS = {"tests/": "tests", "bench/": "bench", "fuzz/": "fuzz"}
TOP_FOLDERS = ["texts", "common", "pictures", "engine", "presentation", "layerbreak",
               "projectfile", "prefs", "print", "media", "recovery", "ui", "app", "cli", "tests",
               "bench", "fuzz"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
FORM_HEADER = re.compile(r"<header>([^<]+)</header>")


def layer(path):
    best = None
    for level, prefixes in LAYERS:
        for p in prefixes:
            if path.startswith(p) and (best is None or len(p) > best[1]):
                best = (level, len(p))
    return best[0] if best else None


def node(path):
    return os.path.splitext(path)[0]


def starts(path, prefixes):
    return any(path.startswith(p) for p in prefixes)


def sources(root):
    for top in TOP_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith((".h", ".cpp", ".inc", ".h.in", ".ui")):
                    yield os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")


def includes(root, path):
    """(line, bracket, target) of each include of a source file or custom widget of a form."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            if path.endswith(".ui"):
                for m in FORM_HEADER.finditer(line):
                    yield number, '"', m.group(1).strip()
            else:
                m = INCLUDE.match(line)
                if m:
                    yield number, m.group(1), m.group(2)


def generated(root, path, target):
    """Whether the build makes `target` for `path`: its moc file, a form's header, the version."""
    folder = os.path.dirname(path)
    name = os.path.basename(target)
    if target.endswith(".moc") and "/" not in target:
        return True
    if name.startswith("ui_") and target == name:
        return os.path.exists(os.path.join(root, folder, name[3:-2] + ".ui"))
    return target == "common/version.h" and os.path.exists(os.path.join(root, target + ".in"))


def resolve(root, path, target):
    """The repository file a quoted include names, or None."""
    candidates = [target, os.path.join(os.path.dirname(path), target)]
    for prefix, folder in SEARCH_FOLDERS.items():
        if path.startswith(prefix):
            candidates.append(os.path.join(folder, target))
    for c in candidates:
        c = os.path.normpath(c).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, c)):
            return c
    return None


def check(root):
    problems = []
    graph = {}
    for path in sources(root):
        own = layer(path)
        for number, bracket, target in includes(root, path):
            where = f"{path}:{number}"
            if bracket == "<":
                if QT_HEADER.match(target) and starts(path, QT_CHECKED) and not starts(
                        path, QT_BELOW_UI):
                    problems.append(f"{where}: Qt header <{target}> below ui/")
                if FFMPEG.match(target) and not starts(path, FFMPEG_ALLOWED):
                    problems.append(f"{where}: FFmpeg header <{target}> outside media/")
                continue
            if ".." in target.split("/"):
                problems.append(f'{where}: "{target}" climbs; spell includes with their folder')
                continue
            if generated(root, path, target):
                continue
            found = resolve(root, path, target)
            if found is None:
                problems.append(f'{where}: "{target}" names no file of the repository')
                continue
            if found.endswith(".h.in"):
                continue
            theirs = layer(found)
            if own is not None and theirs is not None and theirs > own:
                problems.append(f"{where}: {path} (layer {own}) includes {found} "
                                f"(layer {theirs}): an arrow upwards")
            if node(found) != node(path):
                graph.setdefault(node(path), set()).add(node(found))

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
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=ROOT, help="the tree to check (the repository)")
    problems = check(parser.parse_args().root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

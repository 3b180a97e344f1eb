#!/usr/bin/env python3
"""The include check finds what it claims: a small tree that keeps every rule passes, and each
planted violation, added to it alone, fails with its own message. The repository itself passes."""
import importlib.util
import os
import shutil
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
spec = importlib.util.spec_from_file_location(
    "check_includes", os.path.join(ROOT, "scripts", "check-includes.py"))
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)

FORM = ('<ui version="4.0"><customwidgets><customwidget><class>W</class>'
        '<header>{}</header></customwidget></customwidgets></ui>\n')

# A tree that keeps every rule, with one file of each kind the check knows.
BASE = {
    "engine/projectmodel.h": "#include <string>\n",
    "engine/edit.h": '#include "engine/projectmodel.h"\n#include <vector>\n',
    "common/version.h.in": "",
    "common/fileio.cpp": '#include "common/version.h"\n',
    "media/mediaprobe.cpp": "#include <libavformat/avformat.h>\n",
    "print/reportplan.cpp": '#include "engine/edit.h"\n',
    "print/reportrender.cpp": "#include <QPainter>\n",
    "recovery/recoverystore.cpp": "#include <QtCore/QDir>\n",
    "cli/textreport.cpp": '#include "engine/edit.h"\n',
    "ui/controls/valuefield.h": "#include <QLineEdit>\n",
    "ui/panels/panel.h": '#include "ui/controls/valuefield.h"\n',
    "ui/panels/panel.cpp": '#include "ui/panels/panel.h"\n#include "ui_panel.h"\n',
    "ui/panels/panel.ui": FORM.format("ui/controls/valuefield.h"),
    "ui/window1.h": '#include "ui/panels/panel.h"\n#include <QMainWindow>\n',
    "tests/ui/editfixture.h": '#include "ui/window1.h"\n',
    "tests/ui/test_window.cpp": '#include "editfixture.h"\n#include "test_window.moc"\n',
    "tests/media/testmedia.h": "",
    "tests/media/make_test_subtitles.cpp": "#include <libavcodec/avcodec.h>\n",
    "tests/ui/test_media.cpp": '#include "media/testmedia.h"\n',
}

# Each violation: the file it adds or replaces, its text, and what the message must say.
PLANTED = [
    ("Qt header with its folder in engine/", "engine/edit.h", "#include <QtCore/QString>\n",
     "Qt header <QtCore/QString>"),
    ("Qt header in engine/", "engine/edit.h", "#include <QString>\n", "Qt header <QString>"),
    ("Qt header in media/", "media/mediaprobe.h", "#include <QString>\n", "Qt header"),
    ("Qt header in the print plan", "print/reportplan.cpp", "#include <QPainter>\n",
     "Qt header <QPainter>"),
    ("Qt header in the text report", "cli/textreport.cpp", "#include <QtCore/QFile>\n",
     "Qt header"),
    ("FFmpeg header in engine/", "engine/edit.h", "#include <libavformat/avformat.h>\n",
     "FFmpeg header"),
    ("FFmpeg header in ui/", "ui/panels/panel.cpp", "#include <libavutil/dict.h>\n",
     "FFmpeg header"),
    ("relative include that climbs", "ui/panels/panel.h", '#include "../window1.h"\n', "climbs"),
    ("include that names nothing", "engine/edit.h", '#include "engine/missing.h"\n',
     "names no file"),
    ("form header that names nothing", "ui/panels/panel.ui", FORM.format("ui/controls/gone.h"),
     "names no file"),
    ("form header above the form", "ui/panels/panel.ui", FORM.format("ui/window1.h"),
     "an arrow upwards"),
    ("arrow upwards", "engine/edit.h", '#include "ui/window1.h"\n', "an arrow upwards"),
    ("circle", "engine/projectmodel.h", '#include "engine/edit.h"\n', "circle"),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckIncludes(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_base_tree_passes(self):
        write_tree(self.root, BASE)
        self.assertEqual(check_includes.check(self.root), [])

    def test_each_planted_violation_fails(self):
        for name, path, text, message in PLANTED:
            with self.subTest(name):
                shutil.rmtree(self.root)
                os.makedirs(self.root)
                write_tree(self.root, {**BASE, path: text})
                problems = check_includes.check(self.root)
                self.assertTrue(any(message in p for p in problems), problems)

    def test_repository_passes(self):
        self.assertEqual(check_includes.check(ROOT), [])


if __name__ == "__main__":
    unittest.main()

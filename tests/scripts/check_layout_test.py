#!/usr/bin/env python3
"""Tests of scripts/check-layout.py on small trees of its own: a tree that keeps the layout of
its architecture document, each way of breaking it, and the trees and command lines it cannot
check at all.

usage: check_layout_test.py CHECK_LAYOUT_SCRIPT
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

DOC = """# Architecture

## Modules (src/)

| Folder | What it holds | Uses |
|---|---|---|
| `screen/` | the framebuffer | nothing |
| `catalogue/` | the forms | nothing |
| `diagram/` | shading | screen |
| `shell/` | the context | screen, catalogue, diagram |

Front ends, in `src/frontends/`:

| Folder | What it holds |
|---|---|
| `terminal/` | the program |
| `window/` | the window |
| `web/` | the page |

## The front-end seam
"""

# A tree that keeps the layout of DOC: every row's uses included, the terminal's one declared
# edge to the window, platform headers only in the front ends.
TREE = {
    "screen/Screen.h": "#pragma once\n#include <array>\n",
    "screen/Screen.cpp": '#include "screen/Screen.h"\n#include "Screen.h"\n',
    "catalogue/Catalogue.h": "#pragma once\n",
    "diagram/Shading.h": '#pragma once\n#include "screen/Screen.h"\n',
    "shell/Tutor.h": '#include "catalogue/Catalogue.h"\n#include "diagram/Shading.h"\n'
                     '#include <screen/Screen.h>\n',
    "frontends/terminal/Main.cpp": '#include "frontends/window/WindowLoader.h"\n'
                                   '#include "shell/Tutor.h"\n#include <unistd.h>\n',
    "frontends/window/WindowLoader.h": "#pragma once\n",
    "frontends/window/Window.cpp": '#include "shell/Tutor.h"\n  #  include <SDL.h>\n',
    "frontends/web/Web.cpp": '#include "screen/Screen.h"\n#include <emscripten/emscripten.h>\n',
}


class Text(str):
    """A file's whole text in a change to TREE."""


def make_tree(root, doc=DOC, changes=None):
    """Writes TREE with `changes` (path: text to append, Text(...) to write instead, or None to
    remove the file) and DOC into root/src and root/docs."""
    files = dict(TREE)
    for path, text in (changes or {}).items():
        if text is None:
            del files[path]
        elif isinstance(text, Text):
            files[path] = text
        else:
            files[path] = files.get(path, "") + text
    for path, text in files.items():
        full = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as file:
            file.write(text)
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs", "architecture.md"), "w", encoding="utf-8") as file:
        file.write(doc)
    return os.path.join(root, "src")


def run(*arguments):
    result = subprocess.run([sys.executable, SCRIPT, *arguments], capture_output=True,
                            text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


class CheckLayoutTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def test_a_tree_that_keeps_the_tables_passes(self):
        status, out, err = run(make_tree(self.root))
        self.assertEqual((status, err), (0, ""))
        # screen: none; diagram: screen; shell: 3; terminal: window, shell; window: shell;
        # web: screen.
        self.assertIn("7 modules, 8 include edges", out)

    def test_each_break_of_the_layout_is_refused_and_named(self):
        cases = [
            ("a module includes one its row does not list",
             {"diagram/Shading.h": '#include "catalogue/Catalogue.h"\n'},
             "diagram/Shading.h includes catalogue/Catalogue.h, but the row of diagram uses "
             "only screen"),
            ("the same, through a path relative to the file",
             {"diagram/Shading.cpp": '#include "../catalogue/Catalogue.h"\n'},
             "diagram/Shading.cpp includes catalogue/Catalogue.h"),
            ("a module includes nothing of a module its row lists",
             {"diagram/Shading.h": Text("#pragma once\n")},
             "the row of diagram uses screen, but diagram includes nothing of it"),
            ("the core includes a front end",
             {"screen/Screen.cpp": '#include "frontends/web/Web.cpp"\n'},
             "screen/Screen.cpp (core) includes the front end's frontends/web/Web.cpp"),
            ("the core includes a platform header",
             {"catalogue/Catalogue.h": "#include <termios.h>\n"},
             "catalogue/Catalogue.h (core) includes the platform header <termios.h>"),
            ("a front end includes another's file",
             {"frontends/web/Web.cpp": '#include "frontends/window/WindowLoader.h"\n'},
             "frontends/web/Web.cpp includes frontends/window/WindowLoader.h of another front "
             "end, an edge the layout check does not declare"),
            ("a declared edge reaches no further than its header",
             {"frontends/window/Window.h": "#pragma once\n",
              "frontends/terminal/Main.cpp": '#include "frontends/window/Window.h"\n'},
             "frontends/terminal/Main.cpp includes frontends/window/Window.h of another"),
            ("a folder has no row",
             {"quiz/Quiz.h": '#include "screen/Screen.h"\n'},
             "quiz holds source but has no row"),
            ("a front end has no row",
             {"frontends/handout/Pdf.cpp": ""}, "frontends/handout holds source but has no row"),
            ("a row's folder is missing",
             {"catalogue/Catalogue.h": None, "shell/Tutor.h": None},
             "the table's folder catalogue is missing from"),
            ("an include names no file",
             {"shell/Tutor.h": '#include "shell/Gone.h"\n'},
             'shell/Tutor.h includes "shell/Gone.h", which is no file of src/'),
            ("a file stands outside every module",
             {"Loose.cpp": ""}, "Loose.cpp stands outside every module"),
        ]
        for name, changes, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                status, out, err = run(make_tree(root, changes=changes))
                self.assertEqual(status, 1, err)
                self.assertIn("check-layout: " + message, err)
                self.assertEqual(out, "")

    def test_an_empty_folder_of_a_row_is_refused(self):
        src = make_tree(self.root, changes={"frontends/web/Web.cpp": None})
        os.makedirs(os.path.join(src, "frontends", "web"), exist_ok=True)
        status, _, err = run(src)
        self.assertEqual(status, 1)
        self.assertIn("the table's folder frontends/web holds no source", err)

    def test_the_table_itself_must_run_downwards(self):
        cases = [
            ("a row uses a row below it", DOC.replace("| the forms | nothing |",
                                                      "| the forms | diagram |"),
             "the table's row catalogue uses diagram, which stands below it"),
            ("a row uses a name that is no row", DOC.replace("| shading | screen |",
                                                             "| shading | screen, paint |"),
             "the table's row diagram uses 'paint', which is no row of the table"),
        ]
        for name, doc, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                status, _, err = run(make_tree(root, doc=doc))
                self.assertEqual(status, 1)
                self.assertIn(message, err)

    def test_what_cannot_be_checked_ends_with_status_2(self):
        src = make_tree(self.root)
        empty = os.path.join(self.root, "empty")
        os.mkdir(empty)
        no_tables = os.path.join(self.root, "plain.md")
        with open(no_tables, "w", encoding="utf-8") as file:
            file.write("# Architecture\n\n## Modules\n\nNo tables.\n")
        cases = [
            ("a folder that does not exist", [os.path.join(self.root, "nowhere")],
             "is no folder"),
            ("a folder without source", [empty, "--doc", os.path.join(self.root, "docs",
                                                                      "architecture.md")],
             "holds no source in any module folder"),
            ("a document that does not exist", [src, "--doc", os.path.join(self.root, "no.md")],
             "cannot read the architecture document"),
            ("a document without the tables", [src, "--doc", no_tables],
             "needs the core's table"),
            ("an unknown option", [src, "--fast"], "unrecognized arguments: --fast"),
        ]
        for name, arguments, message in cases:
            with self.subTest(name):
                status, out, err = run(*arguments)
                self.assertEqual(status, 2, err)
                self.assertIn(message, err)
                self.assertEqual(out, "")

    def test_help_prints_the_usage(self):
        status, out, err = run("--help")
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(out.startswith("usage: check-layout.py [-h] [--doc DOC] [src]"), out)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    SCRIPT = sys.argv.pop(1)
    unittest.main(verbosity=1)

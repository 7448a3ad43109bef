#!/usr/bin/env python3
"""Checks the folder layout of src/ against the module tables of docs/architecture.md.

Each folder under src/ is one module, and so is each front end under src/frontends/. The
tables of the architecture document's "Modules" section are the rule, read from the document
itself so that the two can never disagree:

- the core's table (the one with a "Uses" column) lists every core folder, in order; a folder
  includes exactly the modules its row lists (no fewer, so the table stays true), and a row
  lists only rows above it;
- the front ends' table lists every folder of src/frontends/; a front end may include any core
  module, but another front end's files only where an edge is declared below;
- the core includes no front end and no platform header but those declared below (the
  programs' edge names the signals that end them);
- every folder of a table holds source, and every folder with source has a row.

Includes are read from the #include lines of every .h and .cpp file; a quoted include is
looked up beside the including file first, then under src/, as the compiler does.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Headers of the platforms the front ends present on; the core draws into its own
# framebuffer and never needs them.
PLATFORM_HEADERS = re.compile(
    r"^(SDL.*|X11/.*|emscripten.*|png\.h|zlib\.h|cairo.*|termios\.h|unistd\.h|poll\.h|"
    r"fcntl\.h|signal\.h|csignal|dlfcn\.h|pthread\.h|sys/.*|vterm\.h)$")
FRONT_ENDS = "frontends"
# The only headers one front end includes from another, each with its reason.
FRONT_END_EDGES = {
    # syllogrid opens the window's module with dlopen only when the window is chosen; the
    # loader is the one header of the window that needs no SDL.
    ("frontends/terminal", "frontends/window/WindowLoader.h"),
    # The handouts' pictures are the headless frames' own pixels, taken where the tutor waits,
    # and are written as whole files the way the snapshot tool writes them, with the same
    # ending when memory runs out.
    ("frontends/handout", "frontends/headless/ScriptedRun.h"),
    ("frontends/handout", "frontends/headless/WholeFile.h"),
    ("frontends/handout", "frontends/headless/MemoryEnding.h"),
}
# The only platform headers a core folder includes, each with its reason.
PLATFORM_HEADER_USES = {
    # The programs' edge names the signals that end them; only front ends include it.
    ("cli", "csignal"),
}
SOURCE_SUFFIXES = (".h", ".cpp")


class LayoutError(Exception):
    """A document or a tree that cannot be checked at all."""


# [SECTION] The tables of the architecture document.

def table_rows(lines):
    """Yields (header cells, body rows) for each Markdown table in lines."""
    table = []
    for line in lines + [""]:
        if line.startswith("|"):
            table.append([cell.strip() for cell in line.strip().strip("|").split("|")])
            continue
        if len(table) >= 2:
            yield table[0], table[2:]
        table = []


def folder_name(cell, where):
    match = re.fullmatch(r"`([a-z0-9_]+)/`", cell)
    if not match:
        raise LayoutError("%s: the first cell '%s' is no folder written as `name/`" % (where, cell))
    return match.group(1)


def read_tables(doc):
    """Returns (core rows as an ordered list of (module, uses)), front-end module names)."""
    try:
        with open(doc, encoding="utf-8") as file:
            lines = file.read().splitlines()
    except OSError as error:
        raise LayoutError("cannot read the architecture document %s: %s" % (doc, error.strerror))
    start = next((i for i, line in enumerate(lines) if line.startswith("## Modules")), None)
    if start is None:
        raise LayoutError("%s has no '## Modules' section" % doc)
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
    core, front_ends = None, None
    for header, body in table_rows(lines[start + 1:end]):
        if header[0] != "Folder":
            continue
        if "Uses" in header:
            uses_column = header.index("Uses")
            core = []
            for row in body:
                module = folder_name(row[0], doc)
                cell = row[uses_column] if uses_column < len(row) else ""
                uses = [] if cell == "nothing" else [name.strip() for name in cell.split(",")]
                core.append((module, uses))
        else:
            front_ends = [FRONT_ENDS + "/" + folder_name(row[0], doc) for row in body]
    if core is None or front_ends is None:
        raise LayoutError("%s: the Modules section needs the core's table (with a Uses column) "
                          "and the front ends' table" % doc)
    return core, front_ends


def check_tables(core):
    problems = []
    above = set()
    for module, uses in core:
        for name in uses:
            if name in above:
                continue
            if any(name == other for other, _ in core):
                problems.append("the table's row %s uses %s, which stands below it" % (module, name))
            else:
                problems.append("the table's row %s uses '%s', which is no row of the table"
                                % (module, name))
        above.add(module)
    return problems


# [SECTION] The includes of the tree.

def module_of(relative):
    parts = relative.split("/")
    if parts[0] == FRONT_ENDS:
        return FRONT_ENDS + "/" + parts[1] if len(parts) > 2 else None
    return parts[0] if len(parts) > 1 else None


def resolve(src, path, header):
    """The path under src/ that a quoted include names, or None when it names no file there."""
    for base in (os.path.dirname(path), src):
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(candidate) and not os.path.relpath(candidate, src).startswith(".."):
            return os.path.relpath(candidate, src).replace(os.sep, "/")
    return None


def read_tree(src):
    """Returns (the modules that hold source, {file: [(kind, header, resolved)]}, problems)."""
    modules, includes, problems = set(), {}, []
    for folder, subfolders, files in os.walk(src):
        subfolders.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            module = module_of(relative)
            if module is None:
                problems.append("%s stands outside every module" % relative)
                continue
            modules.add(module)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            includes[relative] = [(kind, header, resolve(src, path, header) if kind == '"' else
                                   (header if os.path.isfile(os.path.join(src, header)) else None))
                                  for kind, header in INCLUDE.findall(text)]
    return modules, includes, problems


def find_cycle(graph):
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for other in sorted(graph.get(node, ())):
            if state.get(other) == "open":
                return path[path.index(other):] + [other]
            if other not in state:
                found = visit(other)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


# [SECTION] The check.

def check(src, doc):
    """Returns (problems, a summary line for a tree without problems)."""
    if not os.path.isdir(src):
        raise LayoutError("%s is no folder" % src)
    core, front_ends = read_tables(doc)
    problems = check_tables(core)
    allowed = {module: set(uses) for module, uses in core}
    modules, includes, tree_problems = read_tree(src)
    problems += tree_problems
    if not modules:
        raise LayoutError("%s holds no source in any module folder" % src)
    for module in list(allowed) + front_ends:
        if module not in modules:
            there = os.path.isdir(os.path.join(src, module))
            problems.append("the table's folder %s %s" % (
                module, "holds no source" if there else "is missing from " + src))
    for module in sorted(modules - set(allowed) - set(front_ends)):
        problems.append("%s holds source but has no row in the tables of %s" % (module, doc))

    graph = {}
    for relative, found in sorted(includes.items()):
        module = module_of(relative)
        core_file = not module.startswith(FRONT_ENDS + "/")
        for kind, header, resolved in found:
            if kind == "<" and resolved is None:
                if (core_file and PLATFORM_HEADERS.match(header)
                        and (module, header) not in PLATFORM_HEADER_USES):
                    problems.append("%s (core) includes the platform header <%s>"
                                    % (relative, header))
                continue
            if resolved is None:
                problems.append('%s includes "%s", which is no file of src/' % (relative, header))
                continue
            target = module_of(resolved)
            if target is None or target == module:
                continue
            graph.setdefault(module, set()).add(target)
            if core_file and target.startswith(FRONT_ENDS + "/"):
                problems.append("%s (core) includes the front end's %s" % (relative, resolved))
            elif core_file and module in allowed and target not in allowed[module]:
                problems.append("%s includes %s, but the row of %s uses only %s"
                                % (relative, resolved, module,
                                   ", ".join(sorted(allowed[module])) or "nothing"))
            elif (not core_file and target.startswith(FRONT_ENDS + "/")
                  and (module, resolved) not in FRONT_END_EDGES):
                problems.append("%s includes %s of another front end, an edge the layout "
                                "check does not declare" % (relative, resolved))
    for module, uses in core:
        for name in uses:
            if name in modules and name not in graph.get(module, ()):
                problems.append("the row of %s uses %s, but %s includes nothing of it"
                                % (module, name, module))
    cycle = find_cycle(graph)
    if cycle:
        problems.append("the folders include each other in a cycle: " + " -> ".join(cycle))
    edges = sum(len(targets) for targets in graph.values())
    return problems, ("%d modules, %d include edges, each as the tables of %s list"
                      % (len(modules), edges, os.path.basename(doc)))


def main(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(
        prog="check-layout.py",
        description="Checks that the folders of SRC include each other as the module tables of "
                    "the architecture document say. Exit status: 0 when they do, 1 when they "
                    "do not, 2 for a bad command line or a tree or document it cannot read.")
    parser.add_argument("src", nargs="?", default=os.path.join(here, "..", "src"),
                        help="the source folder (default: the project's src/)")
    parser.add_argument("--doc", help="the architecture document "
                                      "(default: docs/architecture.md beside SRC)")
    options = parser.parse_args(arguments)
    src = os.path.abspath(options.src)
    doc = options.doc or os.path.join(os.path.dirname(src), "docs", "architecture.md")
    try:
        problems, summary = check(src, doc)
    except LayoutError as error:
        print("check-layout: " + str(error), file=sys.stderr)
        return 2
    for problem in problems:
        print("check-layout: " + problem, file=sys.stderr)
    if problems:
        return 1
    print("check-layout: " + summary)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

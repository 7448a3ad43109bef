#!/usr/bin/env python3
"""Checks the folder layout of src/ from the #include lines of its files.

Each folder under src/ (and each front end under src/frontends/) is one module. A module may
include only modules below it, so the graph of folders must have no cycle; the core (every
folder but frontends/) never includes a front end nor a platform header.

usage: check-layout.py [SRC]
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Headers of the platforms the front ends present on; the core draws into its own
# framebuffer and never needs them.
PLATFORM_HEADERS = re.compile(
    r"^(SDL.*|X11/.*|emscripten.*|png\.h|zlib\.h|cairo.*|termios\.h|unistd\.h|poll\.h|"
    r"fcntl\.h|signal\.h|csignal|dlfcn\.h|pthread\.h|sys/.*|vterm\.h)$")


def module_of(src, path):
    parts = os.path.relpath(path, src).split(os.sep)
    if parts[0] == "frontends" and len(parts) > 2:
        return "frontends/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def included_module(name):
    parts = name.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "frontends" and len(parts) > 2:
        return "frontends/" + parts[1]
    return parts[0]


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


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.abspath(src)
    modules = set()
    graph = {}
    problems = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            module = module_of(src, path)
            if module is None:
                problems.append("%s stands outside every module" % os.path.relpath(path, src))
                continue
            modules.add(module)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            for kind, header in INCLUDE.findall(text):
                core = not module.startswith("frontends/")
                if kind == "<" and core and PLATFORM_HEADERS.match(header):
                    problems.append("%s (core) includes the platform header <%s>"
                                    % (os.path.relpath(path, src), header))
                if kind != '"':
                    continue
                target = included_module(header)
                if target is None or target == module:
                    continue
                if core and target.startswith("frontends/"):
                    problems.append("%s (core) includes the front end's %s"
                                    % (os.path.relpath(path, src), header))
                graph.setdefault(module, set()).add(target)
    unknown = {t for targets in graph.values() for t in targets} - modules
    for target in sorted(unknown):
        problems.append("an include names the folder %s, which holds no source" % target)
    cycle = find_cycle(graph)
    if cycle:
        problems.append("the folders include each other in a cycle: " + " -> ".join(cycle))
    for problem in problems:
        print("check-layout: " + problem, file=sys.stderr)
    if problems:
        return 1
    print("check-layout: %d modules, %d include edges, no cycle"
          % (len(modules), sum(len(t) for t in graph.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the code's structure is one layered design.

Reads every CMakeLists.txt (the ds_module targets, their DEPS and TEST_DEPS, and the folder lists
that add sub-directories) and the #include lines of every .h/.cpp, then fails, naming each case,
on:
  - a cycle between library targets;
  - an include of a project target that the including target does not declare;
  - a declared project dependency that none of the target's files includes;
  - a folder listed in a CMake file that does not exist;
  - two top-level folders that depend on each other (a folder is a layer: it never holds targets
    both below and above another folder).
Usage: scripts/check_layers.py [source-dir]
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SKIP_DIRS = {".git", "content", "docs"}
# Tests and the headers only tests include.
TEST_FILES = ("_test.cpp", "_fixture.h", "_test_util.h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
# Outside libraries that reach the code through one of our targets.
PROVIDED_BY = {"imgui.h": "engine_debuggui"}
DS_MODULE = re.compile(r"ds_module\(\s*(\w+)(.*?)\)\s*$", re.S | re.M)
ADD_LIBRARY = re.compile(r"add_library\(\s*(\w+)\s+STATIC\s+([^)]*)\)")
LINK = re.compile(r"target_link_libraries\(\s*(\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)\s+([^)]*)\)", re.S)
FOREACH_DIRS = re.compile(r"foreach\(\s*dir\s+([^)$]*)\)")
MODULE_LIST = re.compile(r'set\(\s*DS_\w+_MODULES\s+"([^"]*)"')


def is_build_dir(name):
    return name.startswith("build")


def cmake_files():
    for dirpath, dirnames, filenames in os.walk(ROOT):
        rel = os.path.relpath(dirpath, ROOT)
        dirnames[:] = [d for d in dirnames if d not in SKIP_DIRS and not is_build_dir(d) and not d.startswith(".")]
        if "CMakeLists.txt" in filenames:
            yield rel, os.path.join(dirpath, "CMakeLists.txt")


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


class Target:
    def __init__(self, name, folder):
        self.name, self.folder = name, folder
        self.deps, self.test_deps = [], []
        self.sources, self.tests = [], []


def parse():
    targets, problems = {}, []
    for rel, path in cmake_files():
        text = strip_comments(open(path, encoding="utf-8").read())
        folder = "" if rel == "." else rel
        for m in DS_MODULE.finditer(text):
            t = Target(m.group(1), folder)
            mode = None
            for word in m.group(2).split():
                if word in ("DEPS", "TEST_DEPS"):
                    mode = word
                elif mode == "DEPS":
                    t.deps.append(word)
                elif mode == "TEST_DEPS":
                    t.test_deps.append(word)
            targets[t.name] = t
        # Plain libraries (the game's own): sources named in the call or globbed from the folder.
        for m in ADD_LIBRARY.finditer(text):
            t = Target(m.group(1), folder)
            words = m.group(2).split()
            if any("$" in w for w in words):
                t.globbed = True  # a folder glob: every .cpp but the tests and main.cpp
                t.explicit = [f for f in os.listdir(os.path.join(ROOT, folder)) if f.endswith(".cpp") and f != "main.cpp"]
            else:
                t.explicit = [w for w in words if w.endswith(".cpp")]
            targets[t.name] = t
        for m in LINK.finditer(text):
            if m.group(1) in targets and targets[m.group(1)].folder == folder:
                t = targets[m.group(1)]
                if hasattr(t, "explicit") or not t.deps:
                    t.deps += [w for w in m.group(2).split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
        for m in FOREACH_DIRS.finditer(text):
            words = m.group(1).split()
            if words and "$" not in m.group(1):
                for d in words:
                    if not os.path.isdir(os.path.join(ROOT, folder, d)):
                        problems.append(f"{os.path.relpath(path, ROOT)}: lists folder '{d}', which does not exist")
        for m in MODULE_LIST.finditer(text):
            for d in m.group(1).split(";"):
                if d and not os.path.isdir(os.path.join(ROOT, folder, d)):
                    problems.append(f"{os.path.relpath(path, ROOT)}: lists folder '{d}', which does not exist")
    # Benchmarks: one program per file, its libraries on its first line.
    bench = os.path.join(ROOT, "bench")
    if os.path.isdir(bench):
        for f in sorted(os.listdir(bench)):
            if f.endswith("_bench.cpp"):
                first = open(os.path.join(bench, f), encoding="utf-8").readline()
                t = Target(f[:-4], "bench")
                t.deps = first.split("bench-deps:", 1)[1].split() if "bench-deps:" in first else []
                t.explicit = [f]
                targets[t.name] = t
    # Files: each target owns the .h/.cpp files of its own folder (not of sub-folders that are
    # targets of their own).
    by_folder = {}
    for t in targets.values():
        by_folder.setdefault(t.folder, []).append(t)
    for folder, ts in by_folder.items():
        full = os.path.join(ROOT, folder)
        names = sorted(f for f in os.listdir(full) if f.endswith((".h", ".cpp")))
        for t in ts:
            for f in names:
                if hasattr(t, "explicit"):
                    if f.endswith(".cpp") and f not in t.explicit:
                        continue
                    if f.endswith(".h") and len(ts) > 1:
                        continue  # headers of a folder with several plain targets: owned by none
                (t.tests if f.endswith(TEST_FILES) else t.sources).append(os.path.join(folder, f))
    return targets, problems


def owner_of(header, folder_owner):
    d = os.path.dirname(header)
    return folder_owner.get(d)


def find_cycles(graph):
    cycles, state, stack = [], {}, []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(graph.get(n, ())):
            if state.get(m) == 1:
                cycles.append(stack[stack.index(m):] + [m])
            elif m not in state:
                visit(m)
        stack.pop()
        state[n] = 2

    for n in sorted(graph):
        if n not in state:
            visit(n)
    return cycles


def main():
    targets, problems = parse()
    ours = set(targets)
    folder_owner = {}
    for t in targets.values():
        if not hasattr(t, "explicit") or len([u for u in targets.values() if u.folder == t.folder]) == 1:
            folder_owner.setdefault(t.folder, t.name)

    lib_graph = {t.name: {d for d in t.deps if d in ours} for t in targets.values()}
    for cycle in find_cycles(lib_graph):
        problems.append("dependency cycle between targets: " + " -> ".join(cycle))

    def closure(names):
        seen, todo = set(), [n for n in names if n in ours]
        while todo:
            n = todo.pop()
            if n not in seen:
                seen.add(n)
                todo += [d for d in targets[n].deps if d in ours]
        return seen

    # Dependencies reach a target through PUBLIC links, so an include of anything the declared
    # dependencies bring is sound; tests also get the shared test support.
    for t in sorted(targets.values(), key=lambda t: t.name):
        used_by_lib, used_by_tests = set(), set()
        for files, used, allowed, what in (
            (t.sources, used_by_lib, closure(t.deps), "DEPS"),
            (t.tests, used_by_tests, closure(t.deps + t.test_deps + ["engine_testing"]), "DEPS or TEST_DEPS"),
        ):
            for f in files:
                text = open(os.path.join(ROOT, f), encoding="utf-8", errors="replace").read()
                for inc in SYSTEM_INCLUDE.findall(text):
                    if inc in PROVIDED_BY:
                        used.add(PROVIDED_BY[inc])
                includes = INCLUDE.findall(text)
                for inc in includes:
                    # What a shared test fixture includes counts as used by the file that uses it.
                    if inc.endswith(TEST_FILES) and os.path.exists(os.path.join(ROOT, inc)):
                        fixture = open(os.path.join(ROOT, inc), encoding="utf-8").read()
                        for sub_inc in INCLUDE.findall(fixture):
                            if os.path.exists(os.path.join(ROOT, sub_inc)):
                                o = owner_of(sub_inc, folder_owner)
                                if o:
                                    used.add(o)
                for inc in includes:
                    if not os.path.exists(os.path.join(ROOT, inc)):
                        continue  # generated or system header
                    o = owner_of(inc, folder_owner)
                    if o is None or o == t.name:
                        continue
                    used.add(o)
                    if o not in allowed:
                        problems.append(f"{f}: includes {inc} of target {o}, which {t.name} does not declare in {what}")
        for d in t.deps:
            if d in ours and d not in used_by_lib and d not in used_by_tests:
                problems.append(f"{t.name}: declares {d} in DEPS but none of its files includes it")
        for d in t.test_deps:
            if d in ours and d not in used_by_tests:
                problems.append(f"{t.name}: declares {d} in TEST_DEPS but none of its tests includes it")

    # Folders as layers: top-level folders form a DAG, tests included.
    def top(folder):
        return folder.split(os.sep)[0] if folder else ""

    folder_graph = {}
    for t in targets.values():
        for d in set(t.deps) | set(t.test_deps):
            if d in ours and top(targets[d].folder) != top(t.folder):
                folder_graph.setdefault(top(t.folder), set()).add(top(targets[d].folder))
    for cycle in find_cycles(folder_graph):
        witnesses = []
        for a, b in zip(cycle, cycle[1:]):
            for t in sorted(targets.values(), key=lambda t: t.name):
                hit = [d for d in set(t.deps) | set(t.test_deps) if d in ours and top(t.folder) == a and top(targets[d].folder) == b]
                if hit:
                    witnesses.append(f"{t.name} -> {sorted(hit)[0]}")
                    break
        problems.append("folders depend on each other: " + " -> ".join(cycle) + " (" + "; ".join(witnesses) + ")")

    if problems:
        print("check_layers: the structure has these faults:", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

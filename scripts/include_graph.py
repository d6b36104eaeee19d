#!/usr/bin/env python3
"""Prints which folder of src/ includes which, from the #include lines, and fails on a cycle
between folders or on a folder that includes a file of a folder above it (src/ itself, where
the object that owns every window lives, is above every other).

    scripts/include_graph.py [src-dir]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path, src):
    rel = os.path.relpath(os.path.dirname(path), src)
    return "src" if rel == "." else rel.replace(os.sep, "/")


def graph(src):
    edges = {}
    for base, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp", ".in")):
                continue
            path = os.path.join(base, name)
            here = folder_of(path, src)
            edges.setdefault(here, {})
            with open(path, encoding="utf-8") as f:
                for target in INCLUDE.findall(f.read()):
                    resolved = os.path.join(src, target)
                    if not os.path.exists(resolved):
                        continue  # a generated header or one beside the file
                    there = folder_of(resolved, src)
                    if there != here:
                        edges[here].setdefault(there, []).append(os.path.relpath(path, src))
    return edges


def cycle(edges):
    """A cycle of folders as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.abspath(src)
    edges = graph(src)
    for here in sorted(edges):
        print("%-10s -> %s" % (here, ", ".join(sorted(edges[here])) or "(nothing)"))
    failures = []
    for here, targets in sorted(edges.items()):
        if here != "src" and "src" in targets:
            failures.append("%s includes a file of src/ above it (%s)" % (here, ", ".join(targets["src"])))
    found = cycle(edges)
    if found:
        detail = "; ".join("%s -> %s in %s" % (a, b, edges[a][b][0]) for a, b in zip(found, found[1:]))
        failures.append("a cycle between folders: %s (%s)" % (" -> ".join(found), detail))
    for failure in failures:
        print("FAILED -", failure)
    print("include graph: %s" % ("no cycle, nothing includes upwards" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

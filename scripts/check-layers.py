#!/usr/bin/env python3
"""Fails when a file of the engine includes one of a higher layer.

The layers are the folders src/CMakeLists.txt adds in its loop, in its order, lowest first; the
engine (the files at the root of src/ and its other folders) stands above them all, the testing
kit above the engine. include/pinewhistle/X belongs to the layer of src/X. Prints each upward
include and exits 1."""
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
src = os.path.join(root, "src")
cmake = open(os.path.join(src, "CMakeLists.txt"), encoding="utf-8").read()
order = re.search(r"foreach\(layer ([^)]*)\)", cmake).group(1).split()
rank = {folder: i for i, folder in enumerate(order)}
engine = len(order)
kit = len(order) + 1


def layer(path):
    """The rank of the layer of a path below src/ or include/pinewhistle/."""
    head = path.split("/")[0] if "/" in path else ""
    if head == "testing":
        return kit
    return rank.get(head, engine)


def included(name):
    """The path below src/ or include/pinewhistle/ an include names, if it is the engine's."""
    if name.startswith("pinewhistle/"):
        return name[len("pinewhistle/"):]
    return name if os.path.exists(os.path.join(src, name)) else None


upward = []
for base in (src, os.path.join(root, "include", "pinewhistle")):
    for folder, _, files in os.walk(base):
        for file in files:
            if not file.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, file)
            own = layer(os.path.relpath(path, base).replace(os.sep, "/"))
            text = open(path, encoding="utf-8").read()
            for name in re.findall(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', text, re.M):
                target = included(name)
                if target is not None and layer(target) > own:
                    upward.append(f"{os.path.relpath(path, root)} includes {name}")
for line in upward:
    print(line)
sys.exit(1 if upward else 0)

#!/usr/bin/env python3
"""Turns an input that crashed the font fuzzer into a regression recipe for
tests/fonts-regression/. Fuzzed fonts are mostly the bytes of the seed font they grew from, and
those fonts are not ours to commit: the recipe names the seed font (installed by
scripts/setup.sh) and rebuilds the input from ranges copied out of it plus the few bytes the
fuzzer made up.

usage: scripts/fuzz-regression.py <crash-file> <name> <what it broke, one line>
"""
import difflib
import os
import sys

SEEDS = [
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
]


def recipe(base, data):
    lines = []
    matcher = difflib.SequenceMatcher(None, base, data, autojunk=False)
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op == "equal":
            lines.append(f"copy {i1} {i2 - i1}")
        elif op in ("replace", "insert"):
            made = data[j1:j2]
            found = base.find(made) if len(made) >= 8 else -1
            if found >= 0:
                lines.append(f"copy {found} {len(made)}")
            else:
                lines.append("bytes " + made.hex())
    return lines


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    crash, name, what = sys.argv[1:]
    data = open(crash, "rb").read()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    seed = min(SEEDS, key=lambda path: abs(os.path.getsize(path) - len(data)))
    base = open(seed, "rb").read()
    out = os.path.join(root, "tests", "fonts-regression", name + ".recipe")
    with open(out, "w") as file:
        file.write(f"# {what}\n")
        file.write(f"base {os.path.basename(seed)}\n")
        file.write("\n".join(recipe(base, data)) + "\n")
    print(out)


if __name__ == "__main__":
    main()

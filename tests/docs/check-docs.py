#!/usr/bin/env python3
"""Checks the README and the guides against the tree they describe.

  check-docs.py SOURCE_DIR

- A page shows a guide's example as `<!-- example: examples/guides/NAME.cpp -->` followed by a
  fenced block, which must be the file byte for byte: the file is what the build compiles and
  the tests run, so the page cannot show code that no longer builds.
- Every example in examples/guides/ is shown by some page.
- Every link to a file of the tree (a header, another page, a picture) names one that exists.
- The reference's front page, docs/mainpage.md, names the class of every public header (a
  header is named after the class it declares) or, for a file of functions and values, the
  header itself.
Each fault is one line; the exit status is 1 when there is any.
"""
import pathlib
import re
import sys

MARKER = re.compile(r"<!-- example: (\S+) -->\n```[a-z]*\n(.*?)^```$", re.S | re.M)
LINK = re.compile(r"\]\(([^)\s]+)\)")


def pages(root):
    return [root / "README.md"] + sorted((root / "docs").glob("*.md"))


def check_page(root, page, shown):
    faults = []
    text = page.read_text(encoding="utf-8")
    name = page.relative_to(root)
    for match in MARKER.finditer(text):
        example = root / match.group(1)
        shown.add(example)
        if not example.is_file():
            faults.append(f"{name}: shows {match.group(1)}, which does not exist")
        elif example.read_text(encoding="utf-8") != match.group(2):
            faults.append(f"{name}: its copy of {match.group(1)} differs from the file")
    for target in LINK.findall(text):
        if re.match(r"[a-z]+:", target) or target.startswith("#"):
            continue
        path = (page.parent / target.split("#")[0]).resolve()
        # The API reference is made by `make docs` into build/.
        if path.is_relative_to(root.resolve() / "build"):
            continue
        if not path.exists():
            faults.append(f"{name}: links {target}, which does not exist")
    return faults


# The header that includes all the others.
NOT_NAMED = {"pinewhistle.h"}


def check_front_page(root):
    text = (root / "docs" / "mainpage.md").read_text(encoding="utf-8")
    faults = []
    for header in sorted((root / "include" / "pinewhistle").rglob("*.h")):
        named = f"pinewhistle::{header.stem} " in text or f"`{header.name}`" in text
        if header.name not in NOT_NAMED and not named:
            faults.append(f"docs/mainpage.md: names neither pinewhistle::{header.stem} nor "
                          f"{header.name} ({header.relative_to(root)})")
    return faults


def main():
    root = pathlib.Path(sys.argv[1])
    shown = set()
    faults = []
    for page in pages(root):
        faults += check_page(root, page, shown)
    faults += check_front_page(root)
    for example in sorted((root / "examples" / "guides").glob("*.cpp")):
        if example not in shown:
            faults.append(f"{example.relative_to(root)} is shown by no page")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

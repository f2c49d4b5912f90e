#!/usr/bin/env python3
"""Fails when a file outside a ui/ folder includes a header of a library above its own.

The core libraries in link order, lowest first; a library may include only itself and
the libraries before it. Windows (any ui/ folder) may use every library; tests/, bench/
and app/ link everything and are not checked.
"""
import pathlib
import re
import sys

ORDER = ["framework", "database", "entities", "periods", "financial", "xml", "validation",
         "transmission", "registration", "reports", "monthly", "shell"]
RANK = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def library(relative: pathlib.PurePosixPath):
    parts = relative.parts
    if not parts or parts[0] not in RANK or "ui" in parts[:-1]:
        return None
    return parts[0]


def main(root: pathlib.Path) -> int:
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = pathlib.PurePosixPath(path.relative_to(root).as_posix())
        own = library(relative)
        if own is None:
            continue
        for header in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            used = header.split("/", 1)[0]
            if used in RANK and RANK[used] > RANK[own]:
                faults.append(f"{relative}: includes {header} ({used} is above {own})")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) running up the link order")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))

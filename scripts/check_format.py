#!/usr/bin/env python3
"""Fails when a C++ source of the repository is not as clang-format 14 writes it.

The formatting is pinned to one version: another version lays out some lines
differently, so without clang-format 14 the check is skipped (exit code 77).
Run `scripts/check_format.py --fix` to rewrite the files that differ.
"""
import shutil
import subprocess
import sys
from pathlib import Path

SKIP = 77


def formatter():
    for name in ("clang-format-14", "clang-format"):
        path = shutil.which(name)
        if not path:
            continue
        version = subprocess.run([path, "--version"], capture_output=True, text=True).stdout
        if "version 14." in version:
            return path
    return None


def sources(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "*.cpp", "*.h"],
                            capture_output=True, text=True)
    if listed.returncode == 0 and listed.stdout.strip():
        return [root / line for line in listed.stdout.splitlines()]
    # Not a git checkout (an unpacked copy): every source below the tree's folders.
    return [p for p in root.rglob("*") if p.suffix in (".cpp", ".h")
            and not any(part.startswith("build") or part.startswith(".") for part in p.relative_to(root).parts)]


def main():
    args = [a for a in sys.argv[1:] if a != "--fix"]
    fix = "--fix" in sys.argv[1:]
    root = Path(args[0] if args else Path(__file__).resolve().parent.parent)
    tool = formatter()
    if not tool:
        print("clang-format 14 não encontrado: verificação de formatação ignorada.")
        return SKIP
    files = [f for f in sources(root) if f.is_file()]
    differ = []
    for start in range(0, len(files), 200):
        batch = files[start:start + 200]
        if fix:
            subprocess.run([tool, "-i", "--style=file"] + [str(f) for f in batch], check=True)
            continue
        run = subprocess.run([tool, "--dry-run", "--Werror", "--style=file"] + [str(f) for f in batch],
                             capture_output=True, text=True)
        for line in run.stderr.splitlines():
            if "error: code should be clang-formatted" in line:
                name = Path(line.split(":", 1)[0])
                if name not in differ:
                    differ.append(name)
        if run.returncode != 0 and not differ:
            print(run.stderr)
            return 1
    differ = [f.relative_to(root) if f.is_absolute() else f for f in differ]
    if differ:
        print("Arquivos fora da formatação (scripts/check_format.py --fix):")
        for f in differ:
            print(f"  {f}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

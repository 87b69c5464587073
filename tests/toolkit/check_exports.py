#!/usr/bin/env python3
"""Fails when the module exports anything beyond its entry points and the toolkit.

The toolkit is what the headers of include/ mark with ZYN3_EXPORT: functions by name, classes with
all their members, their virtual tables and type information. Every marked name must be exported
too. The exported symbols are read with `nm -D --defined-only -C` from the module, or from a file
of that listing (--listing), which lets the check itself be tested.
"""
import argparse
import pathlib
import re
import subprocess
import sys

ENTRY_POINTS = {"acrxEntryPoint", "acrxGetApiVersion"}
CLASS_DATA = ("vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for ")


def marked_names(include_dir):
    functions, classes = set(), set()
    for header in sorted(pathlib.Path(include_dir).glob("*.h")):
        text = header.read_text(encoding="utf-8")
        classes.update(re.findall(r"\b(?:class|struct)\s+ZYN3_EXPORT\s+(\w+)", text))
        for declaration in re.findall(r"^\s*ZYN3_EXPORT\s+([^;{]*?)\(", text, flags=re.M):
            functions.add(re.findall(r"(\w+)\s*$", declaration)[0])
    return functions, classes


def exported_symbols(args):
    if args.listing:
        lines = pathlib.Path(args.listing).read_text(encoding="utf-8").splitlines()
    else:
        run = subprocess.run([args.nm, "-D", "--defined-only", "-C", args.module],
                             check=True, capture_output=True, text=True)
        lines = run.stdout.splitlines()
    symbols = []
    for line in lines:
        parts = line.split(maxsplit=2)
        if len(parts) == 3:
            symbols.append(parts[2])
    return symbols


def owner(symbol):
    """The function or class a demangled symbol belongs to, and whether it names a class."""
    for prefix in CLASS_DATA:
        if symbol.startswith(prefix):
            return symbol[len(prefix):], True
    name = symbol.split("(", 1)[0].strip()
    if "::" in name:
        return name.split("::", 1)[0], True
    return name, False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--include", required=True)
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--module")
    parser.add_argument("--listing")
    args = parser.parse_args()

    functions, classes = marked_names(args.include)
    allowed_functions = functions | ENTRY_POINTS
    symbols = exported_symbols(args)

    unexpected, seen = [], set()
    for symbol in symbols:
        name, is_class = owner(symbol)
        if (is_class and name in classes) or (not is_class and name in allowed_functions):
            seen.add(name)
        else:
            unexpected.append(symbol)
    missing = sorted((allowed_functions | classes) - seen)

    for symbol in unexpected:
        print(f"exported but not part of the interface: {symbol}")
    for name in missing:
        print(f"part of the interface but not exported: {name}")
    if unexpected or missing:
        return 1
    print(f"{len(symbols)} exported symbols, all of them entry points or toolkit")
    return 0


if __name__ == "__main__":
    sys.exit(main())

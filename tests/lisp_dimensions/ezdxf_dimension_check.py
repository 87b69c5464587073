#!/usr/bin/env python3
"""Reads a drawing the host saved with ezdxf and checks its dimension setup against a JSON description.

check SAVED JSON   every item the JSON names has the value it gives (reals compared as numbers);
                   "dimstyle_names" is the whole list of dimension styles in table order
Exit status 0 when all hold; each difference on standard error otherwise.
"""
import json
import math
import sys

import ezdxf

DIM_VARIABLES = ("dimscale", "dimadec", "dimalt", "dimasz", "dimblk", "dimclrt", "dimdli", "dimexe", "dimexo",
                 "dimgap", "dimsah", "dimse1", "dimse2", "dimtad", "dimtih", "dimtix", "dimtofl", "dimtoh", "dimtsz",
                 "dimtxt", "dimdec", "dimtmove")


def same(have, want):
    if isinstance(want, float) or isinstance(have, float):
        return isinstance(have, (int, float)) and math.isclose(have, want, rel_tol=1e-9, abs_tol=1e-9)
    if isinstance(want, list):
        return isinstance(have, (list, tuple)) and len(have) == len(want) and all(
            same(a, b) for a, b in zip(have, want))
    return have == want


def summary(doc):
    out = {"dimstyle_names": [ds.dxf.name for ds in doc.dimstyles], "dimstyles": {}, "styles": {},
           "linetypes": [lt.dxf.name for lt in doc.linetypes], "blocks": {},
           "header": {k: doc.header.get(k) for k in ("$TEXTSTYLE", "$DIMSTYLE", "$LTSCALE", "$LUNITS", "$LUPREC")}}
    for ds in doc.dimstyles:
        out["dimstyles"][ds.dxf.name] = {k: ds.dxf.get(k) for k in DIM_VARIABLES}
    for style in doc.styles:
        out["styles"][style.dxf.name] = {"font": style.dxf.font, "width": style.dxf.width,
                                         "height": style.dxf.height, "oblique": style.dxf.oblique}
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        out["blocks"][block.name] = [
            {"type": e.dxftype(), "color": e.dxf.get("color", 256),
             "points": [list(e.dxf.start), list(e.dxf.end)] if e.dxftype() == "LINE" else []} for e in block]
    return out


def compare(have, want, where, problems):
    if isinstance(want, dict):
        if not isinstance(have, dict):
            problems.append(f"{where}: expected a table, got {have!r}")
            return
        for key, value in want.items():
            if key not in have:
                problems.append(f"{where}.{key}: missing")
            else:
                compare(have[key], value, f"{where}.{key}", problems)
    elif not same(have, want):
        problems.append(f"{where}: expected {want!r}, got {have!r}")


def main():
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        print(__doc__, file=sys.stderr)
        return 2
    doc = ezdxf.readfile(sys.argv[2])
    with open(sys.argv[3], encoding="utf-8") as f:
        want = json.load(f)
    problems = []
    compare(summary(doc), want, "drawing", problems)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

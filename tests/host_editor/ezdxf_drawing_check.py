#!/usr/bin/env python3
"""Reads a drawing the host saved with ezdxf and checks it against a JSON description.

check SAVED JSON   every item the JSON names has the value it gives (reals compared as numbers)
Exit status 0 when all hold; each difference on standard error otherwise.
"""
import json
import math
import sys

import ezdxf


def same(have, want):
    if isinstance(want, float) or isinstance(have, float):
        return isinstance(have, (int, float)) and math.isclose(have, want, rel_tol=1e-9, abs_tol=1e-9)
    if isinstance(want, list):
        return isinstance(have, (list, tuple)) and len(have) == len(want) and all(
            same(a, b) for a, b in zip(have, want))
    return have == want


def summary(doc):
    """The parts of the drawing a description may name."""
    msp = doc.modelspace()
    out = {"header": {}, "layers": {}, "linetypes": {}, "styles": {}, "dimstyles": {}, "entities": []}
    for name in ("$LTSCALE", "$LUNITS", "$LUPREC", "$AUNITS", "$AUPREC", "$ANGDIR", "$CLAYER", "$TEXTSTYLE",
                 "$DIMSTYLE", "$CECOLOR"):
        if name in doc.header:
            out["header"][name] = doc.header.get(name)
    for layer in doc.layers:
        out["layers"][layer.dxf.name] = {"color": layer.dxf.color, "linetype": layer.dxf.linetype,
                                         "frozen": layer.is_frozen(), "locked": layer.is_locked()}
    for lt in doc.linetypes:
        out["linetypes"][lt.dxf.name] = {"description": lt.dxf.description}
    for style in doc.styles:
        out["styles"][style.dxf.name] = {"font": style.dxf.font, "bigfont": style.dxf.get("bigfont", ""),
                                         "width": style.dxf.width}
    for ds in doc.dimstyles:
        out["dimstyles"][ds.dxf.name] = {k: ds.dxf.get(k) for k in ("dimscale", "dimtxt", "dimasz", "dimse1", "dimse2",
                                                                   "dimclrt", "dimtad")}
    for e in msp:
        item = {"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.get("color", 256)}
        t = e.dxftype()
        if t == "LINE":
            item["points"] = [list(e.dxf.start), list(e.dxf.end)]
        elif t == "CIRCLE":
            item["center"], item["radius"] = list(e.dxf.center), e.dxf.radius
        elif t == "ARC":
            item["center"], item["radius"] = list(e.dxf.center), e.dxf.radius
            item["angles"] = [e.dxf.start_angle, e.dxf.end_angle]
        elif t == "LWPOLYLINE":
            item["points"] = [[p[0], p[1], p[4]] for p in e.get_points("xyseb")]
            item["closed"] = e.closed
            item["width"] = e.dxf.get("const_width", 0.0)
        elif t == "SOLID":
            item["points"] = [list(e.dxf.get(f"vtx{i}")) for i in range(4)]
        elif t == "INSERT":
            item["name"], item["insert"] = e.dxf.name, list(e.dxf.insert)
            item["scale"], item["rotation"] = [e.dxf.xscale, e.dxf.yscale], e.dxf.rotation
        elif t == "POINT":
            item["location"] = list(e.dxf.location)
        elif t == "TEXT":
            item["insert"], item["text"], item["height"] = list(e.dxf.insert), e.dxf.text, e.dxf.height
            item["rotation"], item["halign"] = e.dxf.rotation, e.dxf.halign
            item["align_point"] = list(e.dxf.get("align_point", (0, 0, 0)))
        elif t == "MTEXT":
            item["insert"], item["text"], item["char_height"] = list(e.dxf.insert), e.text, e.dxf.char_height
            item["width"], item["attachment"] = e.dxf.width, e.dxf.attachment_point
        elif t == "ELLIPSE":
            item["center"], item["major_axis"] = list(e.dxf.center), list(e.dxf.major_axis)
            item["ratio"], item["params"] = e.dxf.ratio, [e.dxf.start_param, e.dxf.end_param]
        out["entities"].append(item)
    out["blocks"] = {b.name: [e.dxftype() for e in b] for b in doc.blocks if not b.name.startswith("*")}
    out["audit"] = [str(err.message) for err in doc.audit().errors]
    return out


def compare(have, want, path, problems):
    if isinstance(want, dict):
        if not isinstance(have, dict):
            problems.append(f"{path}: {have!r} is no mapping")
            return
        for key, value in want.items():
            if key not in have:
                problems.append(f"{path}.{key} is missing")
            else:
                compare(have[key], value, f"{path}.{key}", problems)
    elif isinstance(want, list) and want and isinstance(want[0], dict):
        if len(have) != len(want):
            problems.append(f"{path}: {len(have)} items, expected {len(want)}: {have!r}")
            return
        for i, (a, b) in enumerate(zip(have, want)):
            compare(a, b, f"{path}[{i}]", problems)
    elif not same(have, want):
        problems.append(f"{path} is {have!r}, expected {want!r}")


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    with open(sys.argv[3], encoding="utf-8") as f:
        expected = json.load(f)
    problems = []
    compare(summary(ezdxf.readfile(sys.argv[2])), expected, "drawing", problems)
    for p in problems:
        print(p, file=sys.stderr)
    sys.exit(1 if problems else 0)

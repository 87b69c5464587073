#!/usr/bin/env python3
"""Reads a drawing the host saved with ezdxf and checks it against a JSON description.

ezdxf_check.py SAVED JSON
  "lines":  [{"layer": ..., "color": ..., "start": [x, y, z], "end": [x, y, z]}]  every LINE of
            model space, in order
  "layers": {name: {"color": n, "frozen": b, "locked": b, "off": b, "linetype": s}}
  "styles": {name: {"font": s, "bigfont": s, "width": x, "height": x}}
  "groups": {name: {"members": ["LINE", ...], "description": s}}  members in any order
  "xrecords": {key: [[code, value], ...]}  the record under key in the extension dictionary of
            a model-space entity
Exit status 0 when everything holds; the reason otherwise on standard error.
"""
import json
import math
import sys

import ezdxf


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def close(a, b):
    return all(math.isclose(x, y, abs_tol=1e-9) for x, y in zip(a, b))


def main(saved, description):
    with open(description, encoding="utf-8") as f:
        want = json.load(f)
    doc = ezdxf.readfile(saved)
    # ezdxf keeps a group's members as a set: their order is not the file's.
    members = {name: sorted(e.dxftype() for e in group) for name, group in doc.groups}
    auditor = doc.audit()
    if auditor.has_errors:
        fail(f"ezdxf finds errors: {[e.message for e in auditor.errors]}")
    lines = [e for e in doc.modelspace() if e.dxftype() == "LINE"]
    if "lines" in want:
        if len(lines) != len(want["lines"]):
            fail(f"{len(lines)} lines in model space, expected {len(want['lines'])}")
        for line, item in zip(lines, want["lines"]):
            if line.dxf.layer != item["layer"]:
                fail(f"line on layer {line.dxf.layer}, expected {item['layer']}")
            if line.dxf.color != item["color"]:
                fail(f"line of colour {line.dxf.color}, expected {item['color']}")
            if not close(line.dxf.start, item["start"]) or not close(line.dxf.end, item["end"]):
                fail(f"line {line.dxf.start} - {line.dxf.end}, expected {item['start']} - {item['end']}")
    for name, props in want.get("layers", {}).items():
        if name not in doc.layers:
            fail(f"layer {name} is missing")
        layer = doc.layers.get(name)
        got = {"color": layer.dxf.color, "frozen": layer.is_frozen(), "locked": layer.is_locked(),
               "off": layer.is_off(), "linetype": layer.dxf.linetype}
        for key, value in props.items():
            if got[key] != value:
                fail(f"layer {name}: {key} is {got[key]}, expected {value}")
    for name, props in want.get("styles", {}).items():
        if name not in doc.styles:
            fail(f"text style {name} is missing")
        style = doc.styles.get(name)
        got = {"font": style.dxf.font, "bigfont": style.dxf.bigfont, "width": style.dxf.width,
               "height": style.dxf.height}
        for key, value in props.items():
            if got[key] != value:
                fail(f"text style {name}: {key} is {got[key]}, expected {value}")
    for name, props in want.get("groups", {}).items():
        group = doc.groups.get(name)
        if group is None:
            fail(f"group {name} is missing (groups: {[n for n, _ in doc.groups]})")
        if members[name] != sorted(props["members"]):
            fail(f"group {name} holds {members[name]}, expected {props['members']}")
        if "description" in props and group.dxf.description != props["description"]:
            fail(f"group {name} is described as {group.dxf.description}")
    for key, tags in want.get("xrecords", {}).items():
        found = None
        for e in doc.modelspace():
            if e.has_extension_dict and key in e.get_extension_dict():
                found = e.get_extension_dict()[key]
        if found is None:
            fail(f"no entity has a record under {key}")
        got = [[t.code, t.value] for t in found.tags]
        if got != tags:
            fail(f"record {key} holds {got}, expected {tags}")
    print("as described")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

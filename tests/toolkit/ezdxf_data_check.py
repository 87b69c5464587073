#!/usr/bin/env python3
"""Reads the drawing of toolkit_data_dxf_test.cpp with ezdxf and checks what the toolkit made.

ezdxf_data_check.py SAVED
The expected values are those the test's LISP program gave; exit status 0 when all hold, the
reason otherwise on standard error.
"""
import sys

import ezdxf


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def near(a, b):
    return all(abs(x - y) < 1e-9 for x, y in zip(a, b))


def main(saved):
    doc = ezdxf.readfile(saved)
    auditor = doc.audit()
    if auditor.has_errors:
        fail(f"ezdxf finds errors: {[e.message for e in auditor.errors]}")
    msp = doc.modelspace()
    lines = [e for e in msp if e.dxftype() == "LINE"]
    by_y = {round(e.dxf.start.y): e for e in lines}
    # Line at y=0: xdata of TKAPP, two records, a hyperlink.
    first = by_y.get(0)
    if first is None:
        fail(f"no line at y=0 among {[e.dxf.start for e in lines]}")
    xdata = [(t.code, t.value) for t in first.get_xdata("TKAPP")]
    if xdata != [(1000, "one"), (1040, 2.5), (1070, 7)]:
        fail(f"xdata of TKAPP is {xdata}")
    if first.get_hyperlink() != ("http://zyn3.example/a", "the description", "sheet 2"):
        fail(f"hyperlink is {first.get_hyperlink()}")
    xdict = first.get_extension_dict()
    records = {key: [(t.code, t.value) for t in xdict[key].tags] for key in xdict.keys()}
    if records != {"REC": [(1, "text"), (40, 1.5), (70, 3)], "REC2": [(1, "second")]}:
        fail(f"records are {records}")
    # The block made from the polyline and the tagged insert, and the insert that replaced them.
    block = doc.blocks.get("MADE")
    if block is None:
        fail("block MADE is missing")
    if not near(block.block.dxf.base_point, (5, 5, 0)):
        fail(f"base point of MADE is {block.block.dxf.base_point}")
    inside = sorted(e.dxftype() for e in block)
    if inside != ["INSERT", "POLYLINE"]:
        fail(f"MADE holds {inside}")
    pline = next(e for e in block if e.dxftype() == "POLYLINE")
    points = [tuple(v.dxf.location)[:2] for v in pline.vertices]
    if points != [(0, 10), (3, 10), (3, 14)]:
        fail(f"the cloned polyline's vertices are {points}")
    tagged = next(e for e in block if e.dxftype() == "INSERT")
    values = {a.dxf.tag: a.dxf.text for a in tagged.attribs}
    if values != {"ROOM": "101"}:
        fail(f"the cloned insert's attributes are {values}")
    if [(t.code, t.value) for t in tagged.get_xdata("TKAPP")] != [(1000, "on the insert")]:
        fail("the cloned insert lost its xdata")
    refs = [e for e in msp if e.dxftype() == "INSERT" and e.dxf.name == "MADE"]
    if len(refs) != 1 or not near(refs[0].dxf.insert, (5, 5, 0)):
        fail(f"references to MADE: {[r.dxf.insert for r in refs]}")
    if [e for e in msp if e.dxftype() == "POLYLINE"] or [e for e in msp if e.dxftype() == "INSERT" and e.dxf.name == "TAGGED"]:
        fail("the entities made into MADE are still in model space")
    # Groups: TRIO of the three lines with its name as description; one anonymous group.
    groups = {name: group for name, group in doc.groups}
    if "TRIO" not in groups:
        fail(f"groups are {list(groups)}")
    trio = groups["TRIO"]
    if trio.dxf.description != "TRIO" or sorted(e.dxf.handle for e in trio) != sorted(e.dxf.handle for e in lines):
        fail(f"TRIO is {trio.dxf.description!r} of {[e.dxftype() for e in trio]}")
    anonymous = [g for name, g in groups.items() if name.startswith("*A")]
    if len(anonymous) != 1 or [e.dxf.handle for e in anonymous[0]] != [by_y[1].dxf.handle]:
        fail(f"anonymous groups: {[(n, len(g)) for n, g in groups.items() if n.startswith('*')]}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        fail(__doc__)
    main(sys.argv[1])

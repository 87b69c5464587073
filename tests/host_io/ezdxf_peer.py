#!/usr/bin/env python3
"""Checks drawings the host saved with ezdxf, as another CAD program would read them.

make DIR              writes r2000.dxf and r2010.dxf made by ezdxf, with entities the host only
                      keeps as group lists (ellipse, spline, mtext, hatch, 3dface, ...)
unchanged A B         each entity of A that the host does not model is in B with the same handle
                      and the same tags (reals compared as numbers, \\U+XXXX escapes decoded)
expect SAVED JSON     SAVED, read by ezdxf, has what the JSON file describes
corpus DIR            writes one drawing of each version R12 ... R2018 made by ezdxf, with the
                      entity types ezdxf makes simply, two paper layouts, xdata, layer states
                      and filters in extension dictionaries of the layer table and a layer
layouts FILE          prints "COUNT NAME" for each layout of FILE: its entities as ezdxf counts them
same A B [r12]        B, read by ezdxf, has A's entity counts per layout, layers, blocks, texts,
                      xdata, header variables and extension dictionaries of symbol tables and their records
                      (with r12: of what R12 can hold, A's model space and first paper layout)
layouts-many LIST     for each file named in LIST (one a line): "COUNT\tFILE\tNAME" for each layout,
                      or "UNREADABLE\tFILE\tREASON" where ezdxf cannot read the file
same-many LIST        for each line "ORIGINAL\tSAVED" (or "ORIGINAL\tSAVED\tr12") of LIST:
                      "ORIGINAL\tSAVED\tok" when `same` holds, the reason in place of ok where it does not
audit FILE            ezdxf reads FILE and its audit finds nothing to report or to fix
Exit status 0 when the check holds; the reason otherwise on standard error.
"""
import json
import math
import re
import sys

import ezdxf

UNMODELLED = {"ELLIPSE", "SPLINE", "MTEXT", "HATCH", "3DFACE", "XLINE", "RAY", "DIMENSION", "LEADER",
              "TRACE", "MLINE", "SHAPE", "WIPEOUT", "TOLERANCE"}


def decode_escapes(text):
    """\\U+XXXX escapes, as files of code pages without a character carry it."""
    return re.sub(r"\\[Uu]\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


class Differs(Exception):
    """A check that does not hold; `fail` reports it and ends, the batch checks go on with the next file."""


def fail(message):
    raise Differs(message)


def make(folder):
    for version in ("R2000", "R2010"):
        doc = ezdxf.new(version)
        msp = doc.modelspace()
        msp.add_line((0, 0), (10, 5), dxfattribs={"color": 3})
        msp.add_ellipse((1, 2), major_axis=(3, 1), ratio=0.4, start_param=0.5, end_param=4)
        msp.add_spline([(0, 0), (1, 2), (3, 1.5), (4, 4)])
        msp.add_mtext("first line\\Psecond 中文", dxfattribs={"char_height": 2.5})
        msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 2), (0, 1, 0)])
        msp.add_xline((0, 0), (1, 1))
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
        msp.add_text("中文 text", dxfattribs={"height": 1.5, "insert": (2, 3)})
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0), (5, 5)], format="xyseb")
        doc.saveas(f"{folder}/{version.lower()}.dxf")


def read_tags(path):
    """Entities of the file's ENTITIES section as (type, handle, [(code, value), ...])."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    pairs = [(int(lines[i]), lines[i + 1].rstrip(b"\r")) for i in range(0, len(lines) - 1, 2)]
    header = dict()
    for i, (code, value) in enumerate(pairs):
        if code == 9 and i + 1 < len(pairs):
            header[value.decode("ascii", "replace")] = pairs[i + 1][1]
    version = header.get("$ACADVER", b"AC1009").decode()
    codepage = header.get("$DWGCODEPAGE", b"ANSI_1252").decode()
    encoding = "utf-8" if version >= "AC1021" else "cp" + codepage.split("_")[-1]
    entities, current, section = {}, None, None
    for i, (code, value) in enumerate(pairs):
        text = value.decode(encoding, "replace")
        if code == 0:
            if current and section == "ENTITIES":
                entities[current[1]] = current
            current = [text, None, []]
            continue
        if code == 2 and current and current[0] == "SECTION":
            section = text
        if current is None:
            continue
        if code == 5 and current[1] is None:
            current[1] = text
            continue
        current[2].append((code, decode_escapes(text)))
    return entities


def same_value(a, b):
    if a == b:
        return True
    try:
        return math.isclose(float(a), float(b), rel_tol=1e-15, abs_tol=1e-300)
    except ValueError:
        return False


def unchanged(original, saved):
    before, after = read_tags(original), read_tags(saved)
    checked = 0
    for handle, (kind, _, tags) in before.items():
        if kind not in UNMODELLED:
            continue
        if handle not in after:
            fail(f"{kind} {handle} is missing from {saved}")
        other = after[handle][2]
        if len(tags) != len(other) or not all(c1 == c2 and same_value(v1, v2)
                                              for (c1, v1), (c2, v2) in zip(tags, other)):
            fail(f"{kind} {handle} changed:\n  {tags}\n  {other}")
        checked += 1
    if checked == 0:
        fail(f"{original} has no entity the host keeps as its group list")
    doc = ezdxf.readfile(saved)
    auditor = doc.audit()
    if auditor.has_errors:
        fail(f"ezdxf finds errors in {saved}: {[e.message for e in auditor.errors]}")
    print(f"{checked} entities unchanged")


def close(a, b):
    return all(math.isclose(x, y, abs_tol=1e-9) for x, y in zip(a, b))


def expect(saved, description):
    with open(description, encoding="utf-8") as f:
        want = json.load(f)
    doc = ezdxf.readfile(saved)
    msp = doc.modelspace()
    got = [e.dxftype() for e in msp]
    if got != want["modelspace"]:
        fail(f"model space holds {got}, expected {want['modelspace']}")
    for name, props in want.get("layers", {}).items():
        if name not in doc.layers:
            fail(f"layer {name} is missing")
        layer = doc.layers.get(name)
        if "color" in props and layer.dxf.color != props["color"]:
            fail(f"layer {name} has colour {layer.dxf.color}, expected {props['color']}")
    for name, types in want.get("blocks", {}).items():
        block = doc.blocks.get(name)
        if block is None:
            fail(f"block {name} is missing")
        inside = [e.dxftype() for e in block]
        if inside != types:
            fail(f"block {name} holds {inside}, expected {types}")
    texts = sorted(e.dxf.text for e in msp if e.dxftype() == "TEXT")
    if texts != sorted(want.get("texts", [])):
        fail(f"texts {texts}, expected {want.get('texts')}")
    for item in want.get("attribs", []):
        refs = [e for e in msp if e.dxftype() == "INSERT" and e.dxf.name == item["block"]]
        values = {a.dxf.tag: a.dxf.text for r in refs for a in r.attribs}
        if values.get(item["tag"]) != item["value"]:
            fail(f"attribute {item['tag']} of {item['block']} is {values.get(item['tag'])}, expected {item['value']}")
    for item in want.get("xdata", []):
        entity = doc.entitydb.get(item["handle"])
        if entity is None:
            fail(f"no entity {item['handle']}")
        tags = [[t.code, list(t.value) if isinstance(t.value, tuple) else t.value]
                for t in entity.get_xdata(item["app"])]
        if len(tags) != len(item["tags"]) or any(
                a[0] != b[0] or (a[1] != b[1] and not (isinstance(a[1], list) and close(a[1], b[1]))
                                 and not (isinstance(a[1], float) and math.isclose(a[1], b[1])))
                for a, b in zip(tags, item["tags"])):
            fail(f"xdata {item['app']} of {item['handle']} is {tags}, expected {item['tags']}")
    for item in want.get("geometry", []):
        entity = doc.entitydb.get(item["handle"])
        if entity is None:
            fail(f"no entity {item['handle']}")
        for attr, value in item["attribs"].items():
            have = entity.dxf.get(attr)
            have = list(have) if hasattr(have, "__iter__") and not isinstance(have, str) else have
            ok = close(have, value) if isinstance(value, list) else (
                math.isclose(have, value) if isinstance(value, float) else have == value)
            if not ok:
                fail(f"{item['handle']}.{attr} is {have}, expected {value}")
        if "bulges" in item:
            bulges = [p[4] for p in entity.get_points("xyseb")]
            if not close(bulges, item["bulges"]):
                fail(f"bulges of {item['handle']} are {bulges}, expected {item['bulges']}")
    auditor = doc.audit()
    if auditor.has_errors:
        fail(f"ezdxf finds errors: {[e.message for e in auditor.errors]}")
    print("as expected")


CORPUS_VERSIONS = ("R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018")


def corpus(folder):
    for version in CORPUS_VERSIONS:
        r12 = version == "R12"
        doc = ezdxf.new(version)
        doc.appids.new("ZYN")
        doc.layers.add("WALLS", color=1)
        doc.layers.add("门窗", color=3)
        doc.header["$INSBASE"] = (1, 2, 0)
        if not r12:
            doc.header["$INSUNITS"] = 4
            # Layer states on the layer table and a filter on a layer, as other programs keep them.
            states = doc.layers.head.new_extension_dict().dictionary.add_new_dict("ACAD_LAYERSTATES", hard_owned=True)
            states.add_xrecord("plan").reset([(1, "plan"), (91, 0)])
            walls = doc.layers.get("WALLS")
            walls.new_extension_dict().add_xrecord("ZYN_FILTER").reset([(1, "walls*"), (70, 1)])
        door = doc.blocks.new("DOOR")
        door.add_line((0, 0), (0, 2))
        door.add_attdef("NO", (0, 0), dxfattribs={"height": 1})
        msp = doc.modelspace()
        msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "WALLS", "color": 3}).set_xdata(
            "ZYN", [(1000, "wall 墙"), (1040, 0.25), (1070, 7)])
        msp.add_circle((5, 5), 2, dxfattribs={"layer": "门窗"})
        msp.add_arc((1, 1), 3, 10, 170)
        msp.add_polyline2d([(0, 0), (3, 0), (3, 3)], close=True)
        msp.add_text("中文 text", dxfattribs={"height": 1.5, "insert": (2, 3)})
        msp.add_blockref("DOOR", (10, 10)).add_attrib("NO", "M1", (10, 10))
        msp.add_point((7, 8, 9))
        msp.add_solid([(0, 0), (1, 0), (0, 1)])
        msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 2), (0, 1, 0)])
        if not r12:
            msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0), (5, 5)], format="xyseb")
            msp.add_mtext("first line\\Psecond 中文", dxfattribs={"char_height": 2.5, "rotation": 30})
            msp.add_ellipse((1, 2), major_axis=(3, 1), ratio=0.4)
            msp.add_spline([(0, 0), (1, 2), (3, 1.5), (4, 4)])
            hatch = msp.add_hatch(color=2)
            hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4), (0, 4)], is_closed=True)
        msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(6, 0)).render()
        doc.layout("Layout1").add_line((0, 0), (8, 5))
        if not r12:
            sheet = doc.layouts.new("Sheet 2")
            sheet.add_circle((3, 3), 1)
            sheet.add_text("sheet two", dxfattribs={"height": 1})
        doc.saveas(f"{folder}/{version.lower()}.dxf")


def layouts(path):
    doc = ezdxf.readfile(path)
    for layout in doc.layouts:
        print(len(layout), layout.name)


def extension_keys(entity):
    if not entity.has_extension_dict:
        return None
    return sorted(entity.get_extension_dict().keys())


R12_TYPES = {"LINE", "POINT", "CIRCLE", "ARC", "TRACE", "SOLID", "TEXT", "SHAPE", "INSERT", "ATTDEF", "POLYLINE",
             "3DFACE", "DIMENSION", "VIEWPORT"}


def describe(path, r12=False):
    doc = ezdxf.readfile(path)
    kept = (lambda e: e.dxftype() in R12_TYPES) if r12 else (lambda e: True)
    # R12 has model space and one paper space, the active layout's.
    all_layouts = [doc.modelspace(), doc.layouts.active_layout()] if r12 else list(doc.layouts)
    out = {"layouts": {layout.name: sorted(e.dxftype() for e in layout if kept(e)) for layout in all_layouts}}
    out["layers"] = {layer.dxf.name: layer.dxf.color for layer in doc.layers}
    out["blocks"] = {b.name: [e.dxftype() for e in b if kept(e)] for b in doc.blocks
                     if not b.name.lower().startswith(("*model_space", "*paper_space"))}
    texts = []
    xdata = []
    for layout in all_layouts:
        for e in filter(kept, layout):
            if e.dxftype() in ("TEXT", "MTEXT"):
                texts.append(e.dxf.text)
            if e.dxftype() == "INSERT":
                texts.extend(f"{a.dxf.tag}={a.dxf.text}" for a in e.attribs)
            if e.xdata:
                for app in sorted(e.xdata.data):
                    xdata.append([e.dxftype(), app, [[t.code, t.value if not isinstance(t.value, tuple) else list(t.value)]
                                                      for t in e.get_xdata(app)]])
    out["texts"] = sorted(texts)
    out["xdata"] = xdata
    tables = {}
    for name in ("layers", "linetypes", "styles", "dimstyles", "appids", "ucs", "views", "viewports"):
        table = getattr(doc, name)
        keys = extension_keys(table.head) if hasattr(table, "head") else None
        if keys:
            tables[name] = keys
        for record in table:
            keys = extension_keys(record)
            if keys:
                tables[f"{name}:{record.dxf.name}"] = keys
    out["table_dictionaries"] = {} if r12 else tables
    out["header"] = {name: list(value) if isinstance(value, tuple) else value
                     for name in ("$INSUNITS", "$INSBASE", "$TILEMODE") for value in [doc.header.get(name)]}
    out = decoded(out)
    out["texts"].sort()
    out["xdata"].sort(key=repr)  # by entity type: a file without handles gets new ones
    return doc, out


def decoded(value):
    """Text as characters: ezdxf leaves the \\U+XXXX escapes of code-page files in names and texts."""
    if isinstance(value, str):
        return decode_escapes(value)
    if isinstance(value, list):
        return [decoded(v) for v in value]
    if isinstance(value, dict):
        return {decoded(k): decoded(v) for k, v in value.items()}
    return value


def audit_messages(doc):
    """What ezdxf's audit finds, without the handles, escapes as characters. ezdxf refuses the
    escapes that files of code pages carry for characters the code page lacks (it does so for the
    files it writes itself): in files before 2007 a layer name with such characters is not a fault."""
    if hasattr(doc, "zyn_audit_messages"):  # an original checked against several saves
        return doc.zyn_audit_messages
    messages = {re.sub(r"\(#[0-9A-Fa-f]+\)", "", decode_escapes(e.message)) for e in doc.audit().errors}
    if doc.dxfversion < "AC1021":
        messages = {m for m in messages if not re.match(r'Invalid layer name ".*[^\x00-\x7f]', m)}
    doc.zyn_audit_messages = messages
    return messages


def same(original, saved, r12=False, described=None):
    first, before = described or describe(original, r12)
    doc, after = describe(saved)
    for key in before:
        if before[key] != after[key]:
            fail(f"{key} differ:\n  {before[key]}\n  {after[key]}")
    # ezdxf finds fault with names it wrote itself (escaped characters in layer names of a code
    # page file): only what the original lacks counts.
    new_errors = audit_messages(doc) - audit_messages(first)
    if new_errors:
        fail(f"ezdxf finds errors in {saved}: {sorted(new_errors)}")


def listed(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


def layouts_of(name):
    try:
        doc = ezdxf.readfile(name)
    except Exception as e:  # noqa: BLE001 - any reason ezdxf gives is reported as the file's
        return [f"UNREADABLE\t{name}\t{type(e).__name__}: {str(e).splitlines()[0] if str(e) else ''}"]
    return [f"{len(layout)}\t{name}\t{layout.name}" for layout in doc.layouts]


def checked_saves(lines):
    """The verdicts on the saves of one original, in their order."""
    described = {}
    out = []
    for original, saved, *r12 in lines:
        r12 = r12 == ["r12"]
        try:
            if r12 not in described:
                described[r12] = describe(original, r12)
            same(original, saved, r12, described=described[r12])
            verdict = "ok"
        except Differs as e:
            verdict = str(e).replace("\n", " ")
        except Exception as e:  # noqa: BLE001 - a saved file ezdxf cannot read is a fault of the save
            verdict = f"ezdxf cannot read it: {type(e).__name__}: {e}".replace("\n", " ")
        out.append(f"{original}\t{saved}\t{verdict}")
    return out


def in_parallel(work, items):
    """work(item) for each item, a few processes at once; the results in the items' order."""
    import multiprocessing
    with multiprocessing.Pool(max(1, min(4, multiprocessing.cpu_count()))) as pool:
        return pool.map(work, items, chunksize=8)


def layouts_many(path):
    for lines in in_parallel(layouts_of, [name for (name,) in listed(path)]):
        print("\n".join(lines))


def same_many(path):
    groups = {}
    for line in listed(path):
        groups.setdefault(line[0], []).append(line)
    for lines in in_parallel(checked_saves, list(groups.values())):
        print("\n".join(lines))


def audit(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        fail(f"ezdxf's audit of {path}: errors {[e.message for e in auditor.errors]}, "
             f"fixes {[f.message for f in auditor.fixes]}")
    print(f"{doc.dxfversion} audited")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "audit":
        audit(sys.argv[2])
        return
    if len(sys.argv) == 3 and sys.argv[1] == "layouts-many":
        layouts_many(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "same-many":
        same_many(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "make":
        make(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "unchanged":
        unchanged(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "expect":
        expect(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "corpus":
        corpus(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "layouts":
        layouts(sys.argv[2])
    elif len(sys.argv) in (4, 5) and sys.argv[1] == "same":
        same(sys.argv[2], sys.argv[3], len(sys.argv) == 5 and sys.argv[4] == "r12")
        print("the same")
    else:
        fail(__doc__)


if __name__ == "__main__":
    try:
        main()
    except Differs as e:
        print(e, file=sys.stderr)
        sys.exit(1)

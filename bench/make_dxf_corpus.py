#!/usr/bin/python3
"""Writes an R2010 DXF of N entities in model space with ezdxf, in a fixed mix:
40 % lines, 20 % light polylines with bulges, 10 % each circles, arcs and texts,
5 % inserts of one block, 5 % points, spread over a few layers.
Usage: bench/make_dxf_corpus.py N OUT.dxf"""
import random
import sys

import ezdxf


def main():
    n, out = int(sys.argv[1]), sys.argv[2]
    rnd = random.Random(20260101)
    doc = ezdxf.new("R2010")
    for name in ("WALLS", "DOORS", "TEXT", "GRID"):
        doc.layers.add(name)
    block = doc.blocks.new("MARK")
    block.add_circle((0, 0), 1)
    block.add_line((-1, 0), (1, 0))
    msp = doc.modelspace()
    layers = ("0", "WALLS", "DOORS", "TEXT", "GRID")
    # Twenty slots of 5 %: 8 lines, 4 polylines, 2 each circles, arcs, texts, 1 insert, 1 point.
    kinds = ["line"] * 8 + ["lwpolyline"] * 4 + ["circle"] * 2 + ["arc"] * 2 + ["text"] * 2 + ["insert", "point"]

    def xy():
        return (rnd.uniform(0, 10000), rnd.uniform(0, 10000))

    for i in range(n):
        kind = kinds[i % len(kinds)]
        attribs = {"layer": layers[i % len(layers)]}
        if kind == "line":
            msp.add_line(xy(), xy(), dxfattribs=attribs)
        elif kind == "lwpolyline":
            points = [(*xy(), 0, 0, rnd.choice((0, 0.5, -1))) for _ in range(rnd.randint(3, 8))]
            msp.add_lwpolyline(points, format="xyseb", dxfattribs=attribs)
        elif kind == "circle":
            msp.add_circle(xy(), rnd.uniform(1, 100), dxfattribs=attribs)
        elif kind == "arc":
            msp.add_arc(xy(), rnd.uniform(1, 100), rnd.uniform(0, 360), rnd.uniform(0, 360), dxfattribs=attribs)
        elif kind == "text":
            msp.add_text(f"Room {i}", dxfattribs={**attribs, "insert": xy(), "height": 2.5})
        elif kind == "insert":
            msp.add_blockref("MARK", xy(), dxfattribs=attribs)
        else:
            msp.add_point(xy(), dxfattribs=attribs)
    doc.saveas(out)


if __name__ == "__main__":
    main()

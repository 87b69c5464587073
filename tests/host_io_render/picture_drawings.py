#!/usr/bin/env python3
"""Writes the drawings the picture tests read, each through ezdxf as another program would.

Usage: picture_drawings.py FOLDER   (writes plan.dxf, mtext.dxf, curves.dxf, layout.dxf, chinese.dxf)
"""
import math
import os
import sys

import ezdxf


def plan(path):
    # A 10 x 10 room hatched ANSI31 with a 4 x 4 column in the middle left open (an island),
    # a solid-filled 2 x 2 square, a solid ring and a brick wall beside it.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)
    msp.add_lwpolyline([(3, 3), (7, 3), (7, 7), (3, 7)], close=True)
    hatch = msp.add_hatch(color=1)
    hatch.set_pattern_fill("ANSI31", color=1, scale=1.0, angle=0.0)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True, flags=1)
    hatch.paths.add_polyline_path([(3, 3), (7, 3), (7, 7), (3, 7)], is_closed=True, flags=0)
    solid = msp.add_hatch(color=5)
    solid.paths.add_polyline_path([(12, 0), (14, 0), (14, 2), (12, 2)], is_closed=True, flags=1)
    # A solid fill with a hole: even-odd leaves the middle open.
    ring = msp.add_hatch(color=4)
    ring.paths.add_polyline_path([(22, 0), (30, 0), (30, 8), (22, 8)], is_closed=True, flags=1)
    ring.paths.add_polyline_path([(24, 2), (28, 2), (28, 6), (24, 6)], is_closed=True, flags=0)
    # A room of edges (lines) with a round column (an arc edge of a full turn) in it.
    msp.add_lwpolyline([(33, 0), (41, 0), (41, 8), (33, 8)], close=True)
    msp.add_circle((37, 4), 2)
    round_room = msp.add_hatch(color=6)
    round_room.set_pattern_fill("ANSI37", color=6, scale=1.0)
    edges = round_room.paths.add_edge_path(flags=1)
    for a, b in (((33, 0), (41, 0)), ((41, 0), (41, 8)), ((41, 8), (33, 8)), ((33, 8), (33, 0))):
        edges.add_line(a, b)
    column = round_room.paths.add_edge_path(flags=0)
    column.add_arc((37, 4), radius=2, start_angle=0, end_angle=360, ccw=True)
    brick = msp.add_hatch(color=3)
    brick.set_pattern_fill("BRICK", color=3, scale=0.2)
    brick.paths.add_polyline_path([(12, 4), (20, 4), (20, 10), (12, 10)], is_closed=True, flags=1)
    doc.saveas(path)


def mtext(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    # Width 20 at height 2.5: "the quick brown fox jumps over the lazy dog" wraps to lines.
    msp.add_mtext("the quick brown fox jumps over the lazy dog",
                  dxfattribs={"insert": (0, 0), "char_height": 2.5, "width": 20})
    msp.add_mtext_static_columns(["first column text here", "second column"], width=15, gutter_width=3,
                                 height=30, dxfattribs={"insert": (30, 0), "char_height": 2.5})
    doc.saveas(path)


def curves(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_ellipse((0, 0), major_axis=(10, 0), ratio=0.5)
    msp.add_ellipse((25, 0), major_axis=(0, 8), ratio=0.5, start_param=0, end_param=math.pi)
    msp.add_spline([(0, 20), (10, 30), (20, 20), (30, 30)])  # through fit points
    msp.add_open_spline([(0, 40), (10, 50), (20, 40), (30, 50)], degree=3)
    msp.add_line((0, -20), (30, -20))
    msp.add_xline((15, -20), (0, 1))
    # An image is drawn as its frame with its file's name.
    image = doc.add_image_def("scans/site.png", size_in_pixel=(640, 480))
    msp.add_image(image, insert=(-20, 0), size_in_units=(6.4, 4.8))
    doc.saveas(path)


def layout(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_circle((0, 0), 5)
    doc.header["$TILEMODE"] = 0  # the paper layout is the one shown
    sheet = doc.layout("Layout1")
    sheet.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
    sheet.add_viewport(center=(110, 150), size=(180, 120), view_center_point=(0, 0), view_height=20)
    sheet.add_viewport(center=(320, 150), size=(160, 200), view_center_point=(0, 0), view_height=40)
    doc.saveas(path)


def chinese(path):
    doc = ezdxf.new("R2010")
    doc.styles.new("HZ", dxfattribs={"font": "nosuch.shx", "bigfont": "nosuchbig.shx"})
    doc.styles.new("SONG", dxfattribs={"font": "simsun.ttf"})
    msp = doc.modelspace()
    msp.add_text("建筑平面图", dxfattribs={"style": "HZ", "height": 5, "insert": (0, 0)})
    msp.add_text("一层 1:100", dxfattribs={"style": "SONG", "height": 3, "insert": (0, -8)})
    msp.add_lwpolyline([(-2, -12), (30, -12), (30, 8), (-2, 8)], close=True)
    doc.saveas(path)


if __name__ == "__main__":
    folder = sys.argv[1]
    for name, make in (("plan", plan), ("mtext", mtext), ("curves", curves), ("layout", layout),
                       ("chinese", chinese)):
        make(os.path.join(folder, name + ".dxf"))

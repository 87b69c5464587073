#!/usr/bin/env python3
"""Writes the about box's logo slide (support/fyrlogo.sld): a roof over a floor plan and the
letters ZYN, in the slide format the host and the module read.

Run from anywhere: scripts/make_logo_slide.py [OUTPUT]. The output is the same on every run."""

import struct
import sys
from pathlib import Path

HIGH_X, HIGH_Y = 999, 599  # the largest dot positions: a 1000 x 600 screen

RED, YELLOW, CYAN, WHITE = 1, 2, 4, 7


class Slide:
    def __init__(self):
        aspect = round((HIGH_X + 1) / (HIGH_Y + 1) * 10_000_000)
        self.data = bytearray(b"AutoCAD Slide\r\n\x1a\x00")
        self.data += bytes([0x56, 2]) + struct.pack("<HHIHH", HIGH_X, HIGH_Y, aspect, 0, 0x1234)

    def word(self, value):
        self.data += struct.pack("<H", value & 0xFFFF)

    def colour(self, number):
        self.word(0xFF00 | number)

    def vector(self, x1, y1, x2, y2):
        for v in (x1, y1, x2, y2):
            assert 0 <= v < 0x8000
            self.word(v)

    def polyline(self, points):
        """The first segment as a full vector, each further one as a common-endpoint vector
        from the last point while the step fits a signed byte."""
        (x0, y0), (x1, y1) = points[0], points[1]
        self.vector(x1, y1, x0, y0)  # the last point is the from-point: (x1, y1)
        last = (x1, y1)
        for x, y in points[2:]:
            dx, dy = x - last[0], y - last[1]
            if -128 <= dx <= 127 and -128 <= dy <= 127:
                # The word 0xFE dx (stored low byte first), then dy.
                self.data += struct.pack("<bBb", dx, 0xFE, dy)
            else:
                self.vector(x, y, last[0], last[1])
            last = (x, y)

    def fill(self, vertices):
        self.word(0xFD00); self.word(len(vertices)); self.word(0)
        for x, y in vertices:
            self.word(0xFD00); self.word(x); self.word(y)
        self.word(0xFD00); self.word(0); self.word(0)

    def end(self):
        self.word(0xFC00)
        return bytes(self.data)


def logo():
    s = Slide()
    # The frame.
    s.colour(CYAN)
    s.vector(20, 20, 979, 20)
    s.vector(979, 20, 979, 579)
    s.vector(979, 579, 20, 579)
    s.vector(20, 579, 20, 20)
    # The roof: a filled gable over the plan.
    s.colour(RED)
    s.fill([(80, 330), (250, 520), (420, 330)])
    # The floor plan under it: walls with a door gap.
    s.colour(WHITE)
    s.polyline([(200, 90), (110, 90), (110, 320), (390, 320), (390, 90), (260, 90)])
    s.vector(320, 90, 320, 200)  # an inner wall
    # The letters Z, Y and N.
    s.colour(YELLOW)
    s.polyline([(480, 420), (600, 420), (480, 180), (600, 180)])
    s.polyline([(640, 420), (700, 300), (760, 420)])
    s.vector(700, 300, 700, 180)
    s.polyline([(800, 180), (800, 420), (920, 180), (920, 420)])
    return s.end()


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "support" / "fyrlogo.sld"
    out.write_bytes(logo())


if __name__ == "__main__":
    main()

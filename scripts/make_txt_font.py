#!/usr/bin/env python3
"""Writes the text font support/txt.shx: single-stroke glyphs for printable ASCII (32-126) and
the degree, plus-minus and diameter signs (127-129), compiled as an SHX shapes 1.0 font.

Run from anywhere: scripts/make_txt_font.py [OUTPUT]. The output is the same on every run.

The glyphs are drawn on a grid whose capitals are 6 units high: lower case is 4 high,
descenders reach 2 below the baseline, most glyphs are 4 wide with an advance of 6. Each glyph
is its advance and its strokes; a stroke is a run of grid points "x,y" joined by pen-down
movements, strokes are separated by ";". Coordinates may be halves (dots are half-unit ticks);
such a glyph is compiled at double resolution behind a divide-by-2 scale code."""

import struct
import sys
from fractions import Fraction
from pathlib import Path

FONT_NAME = "zyn3 txt single-stroke text font"
ABOVE, BELOW = 6, 2  # capital height above the baseline and descender depth, in grid units
MODES = 0  # horizontal text only

# Shape-byte codes.
END, PEN_DOWN, PEN_UP, DIVIDE, MOVE, MOVES = 0, 1, 2, 3, 8, 9

# Bowls and rings used by several glyphs, kept here so the letters that share them agree.
RING_CAP = "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0"  # O: a capital-high octagon
BOWL_LEFT = "4,3 3,4 1,4 0,3 0,1 1,0 3,0 4,1"  # the x-high bowl of a, d, q, open on the right
BOWL_RIGHT = "0,3 1,4 3,4 4,3 4,1 3,0 1,0 0,1"  # the x-high bowl of b, p, open on the left


def dot(x, y):
    """A dot: a half-unit tick up from (x, y)."""
    return f"{x},{y} {x},{Fraction(y) + Fraction(1, 2)}"


GLYPHS = {
    " ": (5, ""),
    "!": (2, f"0,6 0,2; {dot(0, 0)}"),
    '"': (4, "0,6 0,4; 2,6 2,4"),
    "#": (6, "1,1 1,5; 3,1 3,5; 0,2 4,2; 0,4 4,4"),
    "$": (6, "4,4 3,5 1,5 0,4 1,3 3,3 4,2 3,1 1,1 0,2; 2,6 2,0"),
    "%": (6, "0,0 4,6; 0,6 1,6 1,5 0,5 0,6; 3,1 4,1 4,0 3,0 3,1"),
    "&": (6, "4,0 1,4 1,5 2,6 3,5 3,4 0,2 0,1 1,0 2,0 4,2"),
    "'": (2, "0,6 0,4"),
    "(": (4, "2,7 0,5 0,1 2,-1"),
    ")": (4, "0,7 2,5 2,1 0,-1"),
    "*": (6, "2,1 2,5; 0,2 4,4; 0,4 4,2"),
    "+": (6, "2,1 2,5; 0,3 4,3"),
    ",": (2, "0.5,0.5 0.5,0 0,-1"),
    "-": (6, "0,3 4,3"),
    ".": (2, dot(0, 0)),
    "/": (6, "0,0 4,6"),
    "0": (6, RING_CAP),
    "1": (6, "1,5 2,6 2,0; 1,0 3,0"),
    "2": (6, "0,5 1,6 3,6 4,5 4,4 0,0 4,0"),
    "3": (6, "0,5 1,6 3,6 4,5 4,4 3,3 4,2 4,1 3,0 1,0 0,1; 1,3 3,3"),
    "4": (6, "3,0 3,6 0,2 4,2"),
    "5": (6, "4,6 0,6 0,4 3,4 4,3 4,1 3,0 1,0 0,1"),
    "6": (6, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,2"),
    "7": (6, "0,6 4,6 1,0"),
    "8": (6, "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"),
    "9": (6, "0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,4 1,3 4,3"),
    ":": (2, f"{dot(0, 0)}; {dot(0, 3.5)}"),
    ";": (2, f"0.5,0.5 0.5,0 0,-1; {dot(0.5, 3.5)}"),
    "<": (6, "4,5 0,3 4,1"),
    "=": (6, "0,2 4,2; 0,4 4,4"),
    ">": (6, "0,5 4,3 0,1"),
    "?": (6, f"0,5 1,6 3,6 4,5 4,4 2,3 2,2; {dot(2, 0)}"),
    "@": (6, "4,2 2,2 2,4 4,4 4,5 3,6 1,6 0,5 0,1 1,0 4,0"),
    "A": (6, "0,0 2,6 4,0; 1,3 3,3"),
    "B": (6, "0,3 3,3 4,4 4,5 3,6 0,6 0,0 3,0 4,1 4,2 3,3"),
    "C": (6, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1"),
    "D": (6, "0,0 0,6 3,6 4,5 4,1 3,0 0,0"),
    "E": (6, "4,6 0,6 0,0 4,0; 0,3 3,3"),
    "F": (6, "4,6 0,6 0,0; 0,3 3,3"),
    "G": (6, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,3 2,3"),
    "H": (6, "0,0 0,6; 4,0 4,6; 0,3 4,3"),
    "I": (4, "0,6 2,6; 1,6 1,0; 0,0 2,0"),
    "J": (6, "4,6 4,1 3,0 1,0 0,1 0,2"),
    "K": (6, "0,0 0,6; 4,6 0,2; 1,3 4,0"),
    "L": (6, "0,6 0,0 4,0"),
    "M": (6, "0,0 0,6 2,3 4,6 4,0"),
    "N": (6, "0,0 0,6 4,0 4,6"),
    "O": (6, RING_CAP),
    "P": (6, "0,0 0,6 3,6 4,5 4,4 3,3 0,3"),
    "Q": (6, f"{RING_CAP}; 2,2 4,0"),
    "R": (6, "0,0 0,6 3,6 4,5 4,4 3,3 0,3; 2,3 4,0"),
    "S": (6, "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1"),
    "T": (6, "0,6 4,6; 2,6 2,0"),
    "U": (6, "0,6 0,1 1,0 3,0 4,1 4,6"),
    "V": (6, "0,6 2,0 4,6"),
    "W": (6, "0,6 1,0 2,4 3,0 4,6"),
    "X": (6, "0,0 4,6; 0,6 4,0"),
    "Y": (6, "0,6 2,3 4,6; 2,3 2,0"),
    "Z": (6, "0,6 4,6 0,0 4,0"),
    "[": (4, "2,7 0,7 0,-1 2,-1"),
    "\\": (6, "0,6 4,0"),
    "]": (4, "0,7 2,7 2,-1 0,-1"),
    "^": (6, "0,4 2,6 4,4"),
    "_": (6, "0,-1 4,-1"),
    "`": (3, "0,6 1,5"),
    "a": (6, f"4,4 4,0; {BOWL_LEFT}"),
    "b": (6, f"0,6 0,0; {BOWL_RIGHT}"),
    "c": (6, BOWL_LEFT),
    "d": (6, f"4,6 4,0; {BOWL_LEFT}"),
    "e": (6, "0,2 4,2 4,3 3,4 1,4 0,3 0,1 1,0 4,0"),
    "f": (5, "3,6 2,6 1,5 1,0; 0,4 3,4"),
    "g": (6, f"4,4 4,-1 3,-2 1,-2 0,-1; {BOWL_LEFT}"),
    "h": (6, "0,6 0,0; 0,3 1,4 3,4 4,3 4,0"),
    "i": (2, f"0,4 0,0; {dot(0, 5.5)}"),
    "j": (4, f"2,4 2,-1 1,-2 0,-2; {dot(2, 5.5)}"),
    "k": (5, "0,6 0,0; 3,4 0,1; 1,2 3,0"),
    "l": (2, "0,6 0,0"),
    "m": (6, "0,0 0,4; 0,3 1,4 2,3 2,0; 2,3 3,4 4,3 4,0"),
    "n": (6, "0,0 0,4; 0,3 1,4 3,4 4,3 4,0"),
    "o": (6, "1,0 0,1 0,3 1,4 3,4 4,3 4,1 3,0 1,0"),
    "p": (6, f"0,4 0,-2; {BOWL_RIGHT}"),
    "q": (6, f"4,4 4,-2; {BOWL_LEFT}"),
    "r": (5, "0,0 0,4; 0,3 1,4 3,4"),
    "s": (6, "0,0 3,0 4,1 3,2 1,2 0,3 1,4 4,4"),
    "t": (5, "1,6 1,1 2,0 3,0; 0,4 3,4"),
    "u": (6, "0,4 0,1 1,0 3,0 4,1; 4,4 4,0"),
    "v": (6, "0,4 2,0 4,4"),
    "w": (6, "0,4 1,0 2,3 3,0 4,4"),
    "x": (6, "0,0 4,4; 0,4 4,0"),
    "y": (6, "0,4 2,0; 4,4 1,-2 0,-2"),
    "z": (6, "0,4 4,4 0,0 4,0"),
    "{": (5, "3,7 2,7 1,6 1,4 0,3 1,2 1,0 2,-1 3,-1"),
    "|": (2, "0,7 0,-1"),
    "}": (5, "0,7 1,7 2,6 2,4 3,3 2,2 2,0 1,-1 0,-1"),
    "~": (6, "0,3 1,4 3,2 4,3"),
    # The signs the host's %%d, %%p and %%c codes name.
    "\x7f": (4, "1,6 2,5 1,4 0,5 1,6"),  # degree
    "\x80": (6, "2,2 2,6; 0,4 4,4; 0,0 4,0"),  # plus-minus
    "\x81": (6, "1,1 0,2 0,4 1,5 3,5 4,4 4,2 3,1 1,1; 0,0 4,6"),  # diameter
}


def parse_strokes(text):
    """The strokes of a glyph's text as lists of (x, y) Fractions."""
    strokes = []
    for part in text.split(";"):
        points = []
        for pair in part.split():
            x, y = pair.split(",")
            points.append((Fraction(x), Fraction(y)))
        if points:
            assert len(points) >= 2, f"a stroke needs two points: {part!r}"
            strokes.append(points)
    return strokes


def signed_byte(value):
    assert -128 <= value <= 127, f"displacement {value} does not fit a byte"
    return value & 0xFF


def compile_glyph(advance, text):
    """Shape bytes of a glyph: pen up, then for each stroke a pen-up move to its start, pen
    down and its movements (one code 8, or a code 9 run ended by 0,0), pen up; last a move to
    the next character's start and the end code."""
    strokes = parse_strokes(text)
    halves = any(v.denominator != 1 for s in strokes for p in s for v in p)
    factor = 2 if halves else 1
    for s in strokes:
        for x, y in s:
            assert (x * factor).denominator == 1 and (y * factor).denominator == 1, f"{x},{y} is off the grid"
    out = bytearray()
    if halves:
        out += bytes([DIVIDE, 2])
    out.append(PEN_UP)
    pen = (0, 0)

    def move_to(point, code_list):
        nonlocal pen
        dx, dy = point[0] - pen[0], point[1] - pen[1]
        pen = point
        if dx or dy:
            code_list.append((dx, dy))

    for s in strokes:
        points = [(int(x * factor), int(y * factor)) for x, y in s]
        start = []
        move_to(points[0], start)
        for dx, dy in start:
            out += bytes([MOVE, signed_byte(dx), signed_byte(dy)])
        out.append(PEN_DOWN)
        steps = []
        for p in points[1:]:
            before = len(steps)
            move_to(p, steps)
            assert len(steps) > before, f"a stroke repeats the point {p}"
        if len(steps) == 1:
            out += bytes([MOVE, signed_byte(steps[0][0]), signed_byte(steps[0][1])])
        else:
            out.append(MOVES)
            for dx, dy in steps:
                out += bytes([signed_byte(dx), signed_byte(dy)])
            out += bytes([0, 0])
        out.append(PEN_UP)
    tail = []
    move_to((advance * factor, 0), tail)
    for dx, dy in tail:
        out += bytes([MOVE, signed_byte(dx), signed_byte(dy)])
    out.append(END)
    return bytes(out)


def font_bytes():
    """The shapes 1.0 file: signature, first and last code, the number of entries, the index
    of (code, length) in code order, then each shape's data (name, 0, shape bytes)."""
    shapes = [(0, FONT_NAME.encode("ascii") + bytes([0, ABOVE, BELOW, MODES, END]))]
    for char in sorted(GLYPHS):
        advance, text = GLYPHS[char]
        shapes.append((ord(char), b"\0" + compile_glyph(advance, text)))
    expected = set(range(32, 130))
    assert {code for code, _ in shapes[1:]} == expected, "every code from 32 to 129 needs a glyph"
    data = bytearray(b"AutoCAD-86 shapes 1.0\r\n\x1a")
    data += struct.pack("<HHh", shapes[0][0], shapes[-1][0], len(shapes))
    for code, shape in shapes:
        assert len(shape) <= 1500, f"shape {code} is too long"
        data += struct.pack("<HH", code, len(shape))
    for _, shape in shapes:
        data += shape
    return bytes(data)


def main():
    default = Path(__file__).resolve().parent.parent / "support" / "txt.shx"
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    output.write_bytes(font_bytes())
    print(f"wrote {output}")


if __name__ == "__main__":
    main()

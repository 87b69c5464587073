;; Hatch patterns of the host, one family of parallel lines a line:
;;   angle, x-origin, y-origin, shift along the line, spacing between lines [, dash, gap, ...]
;; Lengths in drawing units at scale 1; a positive dash is drawn, a negative one left open,
;; a zero one is a dot.
*SOLID, Solid fill
*LINE, Parallel horizontal lines
0, 0,0, 0,3.175
*ANSI31, Iron, brick and stone masonry: lines at 45 degrees
45, 0,0, 0,3.175
*ANSI32, Steel: pairs of lines at 45 degrees
45, 0,0, 0,9.525
45, 4.490128,0, 0,9.525
*ANSI37, Lead, zinc, magnesium: crossed lines at 45 degrees
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*NET, Horizontal and vertical grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*CROSS, Rows of small crosses
0, 0,0, 6.35,6.35, 3.175,-9.525
90, 1.5875,-1.5875, -6.35,6.35, 3.175,-9.525
*DOTS, Rows of dots
0, 0,0, 0.79375,1.5875, 0,-1.5875
*BRICK, Brick courses in stretcher bond
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
*AR-CONC, Concrete: scattered short strokes
50, 0,0, 4.1,-5.9, 0.8,-8.2
355, 0,0, -2.0,7.0, 0.6,-7.3
100.5, 0.6,-0.1, 5.9,-2.0, 0.6,-6.9
46.2, 0,2.0, 6.9,-4.8, 0.8,-9.3

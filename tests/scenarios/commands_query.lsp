; What the inquiry commands print, and the host's messages for answers it refuses, for a
; command it lacks, for an option it has not built, and for Esc. Units are the defaults:
; decimal lengths with 4 places (lunits 2, luprec 4), degrees with 0 places (auprec 0).
; A message of a command starts a line of its own after what the program printed.
;
; id: X, Y and Z of the point, which becomes the last point.
(command "id" '(1 2 3))
(princ (strcat "\nlastpoint " (vl-prin1-to-string (getvar "lastpoint"))))
;
; dist from (0,0) to (3,4): 5 long; atan(4/3) = 53.13 degrees shows as 53; level, so 0 from
; the XY plane; the deltas 3, 4 and 0. The distance variable keeps 5.
(command "dist" '(0 0) '(3 4))
(princ (strcat "\ndistance " (rtos (getvar "distance") 2 4)))
;
; list of that line: type and layer, space, handle (the first entity of a new drawing is 1D),
; its ends, length and angle, deltas.
(command "line" '(0 0) '(3 4) "")
(command "list" "l" "")
;
; list of a circle of radius 2: circumference 4 pi = 12.5664, area 4 pi = 12.5664.
(command "circle" '(1 1) 2)
(command "list" "l" "")
;
; A command the host lacks.
(command "foo")
;
; A word where circle wants a radius: the host's re-prompt, and the program's command ends.
(command "circle" '(0 0) "big")
;
; polygon asks again for a number of sides out of 3..1024, and takes the next answer.
(command "polygon" 2 5 '(0 0) "c" 1)
(princ (strcat "\nsides " (itoa (cdr (assoc 90 (entget (entlast)))))))
;
; rectang refuses Fillet, which it does not build, and asks for the corner again.
(command "rectang" "f" '(0 0) '(1 1))
(princ (strcat "\nrectangle vertices " (itoa (cdr (assoc 90 (entget (entlast)))))))
;
; Esc in the middle of a -mtext: nothing made, the last entity is still the rectangle.
(command "-mtext" '(0 0) '(5 5) "half")
(command)
(princ (strcat "\nlast " (cdr (assoc 0 (entget (entlast))))))
;
; regen says it regenerates; redraw says nothing.
(command "regen")
(command "redraw")
;
; explode of a circle, which cannot be exploded.
(command "circle" '(9 9) 1)
(command "explode" "l" "")
;
; explode of a donut: its lines and arcs are drawn without its width, and the host says so.
(command "donut" 0 2 '(0 0) "")
(command "explode" "l" "")
(princ (strcat "\nlast " (cdr (assoc 0 (entget (entlast))))))
(princ)

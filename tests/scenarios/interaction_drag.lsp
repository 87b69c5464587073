;; options: --digits 0 --input {here}/interaction_drag.input --transcript {tmp}/drag.txt
; drag, dragm, drags and dragr. Each check prints ok or FAIL with its name; the answers are the
; lines of interaction_drag.input, in order.
(defun chk (name test) (princ (strcat "\n" (if test "ok " "FAIL ") name)))
(defun near (a b tol) (and (< (abs (- (car a) (car b))) tol) (< (abs (- (cadr a) (cadr b))) tol)))
(defun lines (prefix / f line out)
  (setq f (open "drag.txt" "r"))
  (while (setq line (read-line f)) (if (wcmatch line prefix) (setq out (cons line out))))
  (close f)
  (reverse out))
; XOR vectors left on the screen: each drawn vector counts +1, each erased one -1; a view change empties it
(defun left-on-screen (/ n)
  (setq n 0)
  (foreach l (lines "grdraw: *")
    (cond ((wcmatch l "* xor erased") (setq n (1- n)))
          ((wcmatch l "* xor") (setq n (1+ n)))
          ((= l "grdraw: view changed: screen redrawn") (setq n 0))))
  n)

; mode 0, p1 (0 0), p2 (10 0), cursor (5 5): the half circle of radius 5 above the axis in
; 1 + pi/0.2 = 16.7 -> 16 chords; then the cursor on the chord (5 0) draws the straight line
; p1-p2, and the pick there prints the message and goes on; the pick at (6 -5) gives that point.
(setq r (drag 0 "\nArc: " '(0 0) '(10 0)))
(chk "drag 0 gives the pick" (equal r '(6.0 -5.0 0.0)))
(setq xs (lines "grdraw: * xor"))
(chk "drag 0 half circle in 16 chords" (= (length xs) (+ 16 1 16)))
(chk "drag 0 pickbox set to aperture" (= (getvar "pickbox") (getvar "aperture")))
(chk "drag 0 leaves no vector" (= 0 (left-on-screen)))
; dragged radius through (0 0) and (10 0). The cursor at (5 1): R = sqrt 26, h = 1, the centre
; (5 1) above is the nearer; the arc from 3.339 counter-clockwise to 6.086 sweeps 2.747: 14
; chords and the two lines to the centre, 16 vectors. Then (5 -20): R = sqrt 425, h = 20, the
; centre (5 -20) below; the arc from 1.816 round to 1.326 sweeps 5.793: 29 chords, 31 vectors.
; The pick returns that centre (within the rounding of the square root).
(setq n (length (lines "grdraw: * xor")))
(setq r (drag 1 "\nRadius: " '(0 0) '(10 0)))
(chk "drag 1 previews of 16 and 31 vectors" (= (- (length (lines "grdraw: * xor")) n) (+ 16 31)))
(chk "drag 1 centre below" (near r (list 5.0 (- (sqrt (- (expt (distance '(5 -20) '(0 0)) 2) 25)))) 1e-9))
(chk "drag 1 leaves no vector" (= 0 (left-on-screen)))
; R, the mean of the distances to p1 and p2, is never below half the chord in exact arithmetic;
; for a cursor on the chord the rounding can put it just below: no circle passes through p1 and
; p2 with that radius, so nothing is drawn (this cursor on the chord from (0 0) gives R
; 4.865288950299348 against half the chord 4.865288950299349); then Enter ends with no result
(setq n (length (lines "grdraw: *")))
(chk "drag 1 below half the chord nil"
     (null (drag 1 "\nRadius: " '(0 0) '(0.74260291597808 9.702200121044742))))
(chk "drag 1 below half the chord draws nothing" (= n (length (lines "grdraw: *"))))
; the cursor at (5 2) then Enter: no result; Ctrl+B toggles snapmode, the key "q" returns "q"
(setvar "snapmode" 0)
(chk "drag Enter nil" (null (drag 0 "\nArc: " '(0 0) '(10 0))))
(chk "drag Ctrl+B toggles snapmode" (= (getvar "snapmode") 1))
(chk "drag key" (= (drag 0 "\nArc: " '(0 0) '(10 0) "q") "q"))
(chk "drag button 0 nil" (null (drag 0 "\nArc: " '(0 0) '(10 0))))
(chk "drag cancelled nil" (null (drag 0 "\nArc: " '(0 0) '(10 0))))
(chk "drag missing point nil" (null (drag 0 "\nArc: " '(0 0))))
(chk "drags leave no vector" (= 0 (left-on-screen)))

; dragm with ORTHOMODE 1 and SNAPANG 0: the cursor (3 10) from B (0 0) gives (0 10)
(entmake '((0 . "LINE") (10 1.0 0.0 0.0) (11 2.0 0.0 0.0)))
(setq s (ssadd (entlast)))
(setvar "orthomode" 1)
(chk "dragm ortho band point" (equal (dragm s '(0 0)) '(0.0 10.0 0.0)))
(setvar "orthomode" 0)
(chk "dragm leaves COORDS 1" (= (getvar "coords") 1))
(chk "dragm moved the line by (0 10)" (equal (cdr (assoc 10 (entget (ssname s 0)))) '(1.0 10.0 0.0)))
; drags: the cursor 2500 from the base gives 2500/1000 = 2.5, the line scaled 2.5 about (0 10)
(chk "drags 2.5" (equal (drags "\nScale: " s '(0 10)) 2.5 1e-12))
; the preview: scaled 2.5 about (0 10), so the translation is (0 10) - 2.5 (0 10) = (0 -15)
(chk "drags preview scaled 2.5" (member "grdraw: drag 1 objects by [2.5 0 0 0; 0 2.5 0 -15; 0 0 2.5 0; 0 0 0 1]" (lines "grdraw: drag *")))
(chk "drags scaled the line" (equal (cdr (assoc 11 (entget (ssname s 0)))) '(5.0 10.0 0.0) 1e-9))
; dragr: straight above the base gives pi/2, the line turned a quarter about (0 10)
(chk "dragr pi/2" (equal (dragr s '(0 10)) (/ pi 2) 1e-12))
(chk "dragr turned the line" (near (cdr (assoc 11 (entget (ssname s 0)))) '(0 15) 1e-9))
(chk "dragm keyword" (= (progn (initget "Base") (dragm "\nTo or [Base]: " s '(0 0))) "Base"))
(chk "dragm cancelled nil" (null (dragm s '(0 0))))
(chk "dragm without base nil" (null (dragm s)))

; under a UCS moved to (10 0) and turned 90 degrees: UCS X is world Y, UCS Y world -X
(entmake '((0 . "LINE") (10 10.0 0.0 0.0) (11 11.0 0.0 0.0)))
(setq t1 (ssadd (entlast)))
(command "ucs" "o" '(10 0 0))
(command "ucs" "z" 90)
; dragm from UCS (0 0) = world (10 0) to UCS (5 0) = world (10 5): moved by world (0 5)
(dragm t1 '(0 0))
(chk "dragm in a turned UCS" (equal (cdr (assoc 10 (entget (ssname t1 0)))) '(10.0 5.0 0.0) 1e-9))
; drags about UCS (0 5) = world (10 - 5, 0) = (5 0), the cursor UCS (0 2005) 2000 away: factor
; 2, so (10 5) -> (5 0) + 2 x (5 5) = (15 10)
(drags t1 '(0 5))
(chk "drags in a turned UCS" (equal (cdr (assoc 10 (entget (ssname t1 0)))) '(15.0 10.0 0.0) 1e-9))
; dragr about UCS (0 5) = world (5 0), the cursor UCS (0 6) along UCS +Y (angle pi/2 in the
; UCS): a quarter turn counter-clockwise about world Z through (5 0): (15 10) is (10 10) from
; it, turned (-10 10): (-5 10); the end stays at Z 0 (the axis is the UCS Z direction)
(dragr t1 '(0 5))
(setq e (entget (ssname t1 0)))
(chk "dragr in a moved UCS turns in the plane" (equal (cdr (assoc 10 e)) '(-5.0 10.0 0.0) 1e-9))
(chk "dragr end stays flat" (equal (caddr (cdr (assoc 11 e))) 0.0 1e-9))
(command "ucs" "w")
; a cursor 1e100 from the base: the readout shows all 101 digits of the distance, its four
; places and the angle: "1" and 100 zeros, then ".0000< 0.0000" (the units' four places)
(dragm s '(0 0))
(defun zeros (n / z) (setq z "") (repeat n (setq z (strcat z "0"))) z)
(chk "long readout whole" (member (strcat "status: 1" (zeros 100) ".0000< 0.0000") (lines "status: *")))
(chk "selection drags leave no vector" (= 0 (left-on-screen)))
(chk "status readout shown" (member "status: 10.0000< 90.0000" (lines "status: *")))
(princ)

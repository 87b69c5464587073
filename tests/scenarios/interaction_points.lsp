;; options: --digits 0 --screen 800x500 --input {here}/interaction_points.input
; getspt and getinters. With aperture 10, viewsize 100 and a screen 500 pixels high the snap
; distance d is 10 x 100 / 500 = 2.0 units; crossings up to 2d = 4.0 from the point count.
; Typed points are not moved by the host's running snaps; picks are. Each case has its own
; corner of the drawing, so that no other entity lies within d of its point.
(defun chk (name test) (princ (strcat "\n" (if test "ok " "FAIL ") name)))
(defun near (a b tol) (and a (< (abs (- (car a) (car b))) tol) (< (abs (- (cadr a) (cadr b))) tol)))
(defun mkline (a b) (entmake (list '(0 . "LINE") '(8 . "0") (cons 10 a) (cons 11 b))) (entlast))
(defun foot (p a b / d k)  ; the foot of the perpendicular from p on the line a-b
  (setq d (mapcar '- b a)
        k (/ (+ (* (- (car p) (car a)) (car d)) (* (- (cadr p) (cadr a)) (cadr d)))
             (+ (* (car d) (car d)) (* (cadr d) (cadr d)))))
  (list (+ (car a) (* k (car d))) (+ (cadr a) (* k (cadr d)))))
(command "zoom" "c" '(0 0) 100)
(setvar "aperture" 10)
(setvar "osmode" 5)

; two shallow lines crossing at (10 10): the point (13 10) lies 0.3 from both (both in the
; window), the crossing 3.0 away (beyond the host's box of d, within 2d): the crossing
(mkline '(-10 8) '(30 12))
(mkline '(-10 12) '(30 8))
(chk "crossing 3.0 away taken" (near (getinters "\nP: " "0") '(10 10) 1e-9))
(chk "osmode restored" (= (getvar "osmode") 5))
; from (15 10.1) the crossing is 5.0 away (beyond 2d): the nearer foot, on the line rising to
; the right (0.4 away against 0.6)
(chk "crossing beyond 2d ignored" (near (getinters "\nP: " "0") (foot '(15 10.1) '(-10 8) '(30 12)) 1e-6))

; the Part's case: lines crossing at (60 10), picked 1.5 from it; the host snaps the pick to the
; crossing, which the module's own search confirms
(mkline '(50 0) '(70 20))
(mkline '(50 20) '(70 0))
(chk "pick 1.5 from a crossing" (near (getinters "\nP: ") '(60 10) 1e-9))

; one line, the point 1.0 from its start: the start
(mkline '(0 -30) '(30 -30))
(chk "single line start" (near (getinters "\nP: " "0") '(0 -30) 1e-12))
; one line, the point in its middle, 0.5 off it: the foot (15 -30)
(chk "single line foot" (near (getinters "\nP: " "0") '(15 -30) 1e-6))

; one circle, centre (40 40) radius 5: from (43 41) the point of the circle on the ray from the
; centre through it: centre + 5 (3 1) / sqrt 10
(entmake '((0 . "CIRCLE") (8 . "0") (10 40.0 40.0 0.0) (40 . 5.0)))
(chk "single circle" (near (getinters "\nP: " "0") (list (+ 40 (/ 15 (sqrt 10))) (+ 40 (/ 5 (sqrt 10)))) 1e-9))

; three lines meeting pairwise: an equilateral triangle around (-40 -40) with its corners 3.0
; from the centre at 90, 210 and 330 degrees (inradius 1.5). From (-40 -39.7) the three lines
; are within d, every corner lies beyond the host's box, and the top corner (2.7 away) is the
; nearest of the three crossings (the others 3.16)
(setq c '(-40 -40))
(defun corner (deg) (polar c (* pi (/ deg 180.0)) 3.0))
(defun side (a b) (mkline (polar a (angle b a) 5.0) (polar b (angle a b) 5.0)))
(side (corner 90) (corner 210))
(side (corner 210) (corner 330))
(side (corner 330) (corner 90))
(chk "nearest of three crossings" (near (getinters "\nP: " "0") (corner 90) 1e-9))

; a line across an arc: the arc of radius 5 about (70 -40) from 0 to pi, the line x = 73; they
; cross at (73 -36) on the arc (the other crossing, (73 -44), lies off it). From (72.5 -33.5) the
; crossing is 2.55 away: beyond the host's box (2.5 in Y), within 2d
(entmake '((0 . "ARC") (8 . "0") (10 70.0 -40.0 0.0) (40 . 5.0) (50 . 0.0) (51 . 3.14159265358979)))
(mkline '(73 -50) '(73 -30))
(chk "line and arc crossing" (near (getinters "\nP: " "0") '(73 -36) 1e-9))

; along the line from a base point (base and T): a line y = -60, the base (10 -50), the point
; (12 -59.5): the line from the base through the point meets y = -60 within d of the point
(mkline '(0 -60) '(30 -60))
(chk "along the base line" (near (getinters "\nP: " "0" '(10 -50) T) (inters '(0 -60) '(30 -60) '(10 -50) '(12 -59.5) nil) 1e-9))

; more than 20 entities in the window: only the first 20 in set order take part. A steep line
; through (82.5 80) and (81.9 81.9) crosses the window's top right corner; 20 horizontal lines
; y = 79.05 ... 80.95 cross it 2.2 to 2.8 away in X (beyond the host's box, within 2d). Made
; first, the steep line is the 21st member: left out, no crossing is a candidate, and the nearest
; projected point is the foot on y = 80.05, 0.04 from the point (80 80.01)
(setq steep (mkline '(83.1 78.1) '(81.3 83.8)))
(setq k 0)
(repeat 20 (mkline (list 70 (+ 79.05 (* 0.1 k))) (list 90 (+ 79.05 (* 0.1 k)))) (setq k (1+ k)))
(setq ss (ssget "C" '(78 78.01) '(82 82.01)))
(chk "the steep line is the 21st member" (and (= (sslength ss) 21) (eq (ssname ss 20) steep)))
(chk "only 20 take part" (near (getinters "\nP: " "0") '(80 80.05) 1e-9))

; a layer without entities: nothing selected, the host's snaps decide; far from everything the
; point stays
(chk "nothing selected" (near (getinters "\nP: " "NONE") '(-45 45) 1e-12))
(initget "K")
(chk "getinters keyword" (= (getinters "\nP or [K]: ") "K"))
(chk "getinters Esc nil" (null (getinters "\nP: ")))
(chk "osmode after Esc" (= (getvar "osmode") 5))
(chk "getinters without prompt nil" (null (getinters)))

; getspt: a point on no object comes back unchanged
(chk "getspt on nothing" (equal (getspt "\nP: ") '(-45.0 45.0 0.0)))
; a point on the line 1.5 from its start: it lies on an object, and its endpoint is near
(chk "getspt endpoint" (near (getspt "\nP: ") '(0 -30) 1e-12))
; from the base (15 -20), a point on the line 15.5 from its start: the endpoints are not near,
; so the perpendicular from the base decides: its foot (15 -30) is 0.5 away
(chk "getspt perpendicular from the base" (near (getspt '(15 -20) "\nP: ") '(15 -30) 1e-12))
(chk "getspt osmode restored" (= (getvar "osmode") 5))
(initget "K")
(chk "getspt keyword" (= (getspt "\nP or [K]: ") "K"))
(chk "getspt Esc nil" (null (getspt "\nP: ")))
(chk "getspt osmode after Esc" (= (getvar "osmode") 5))
(chk "getspt without prompt nil" (null (getspt '(0 0))))
; a corner from the base point (0 0), answered with a point far from everything
(chk "getspt corner" (equal (getspt '(0 0) T "\nCorner: ") '(-45.0 45.0 0.0)))
(princ)

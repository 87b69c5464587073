;; options: --digits 0 --screen 800x600 --transcript {tmp}/view.txt
; zoomw, pouts, zoome, line1, c:acbird and toallextend. Each check prints ok or FAIL with its name.
(defun chk (name test) (princ (strcat "\n" (if test "ok " "FAIL ") name)))
(defun near (a b tol) (and (< (abs (- (car a) (car b))) tol) (< (abs (- (cadr a) (cadr b))) tol)))
(defun mkline (a b lay) (entmake (list '(0 . "LINE") (cons 8 lay) (cons 10 a) (cons 11 b))) (entlast))

; zoomw widens the window of the two points by 1 on every side: (-1 -1)-(11 11), 12 high, centre (5 5)
(chk "zoomw gives nil" (null (zoomw '(10 10) '(0 0))))
(chk "zoomw centre (5 5)" (near (getvar "viewctr") '(5 5) 1e-9))
(chk "zoomw height 12" (equal (getvar "viewsize") 12.0 1e-9))

; pouts: the view centre lies inside; a far point outside sets regenmode 1
(setvar "regenmode" 0)
(chk "pouts centre nil" (null (pouts (getvar "viewctr"))))
(chk "pouts centre leaves regenmode" (= (getvar "regenmode") 0))
(chk "pouts far T" (pouts '(5 5) '(1000 5)))
(chk "pouts far sets regenmode 1" (= (getvar "regenmode") 1))
(chk "pouts without a point nil" (null (pouts "x")))

; c:acbird gives no value: the void result prints as nothing
(chk "c:acbird" (= (vl-princ-to-string (c:acbird)) ""))

; line1 draws through LINE: the new line runs from p1 to p2
(line1 '(1 1) '(4 5))
(setq l (entget (entlast)))
(chk "line1 start" (equal (cdr (assoc 10 l)) '(1.0 1.0 0.0)))
(chk "line1 end" (equal (cdr (assoc 11 l)) '(4.0 5.0 0.0)))
(chk "line1 without points nil" (null (line1 '(1 1))))

; zoome: the drawing (1 1)-(4 5) lies inside the 12-high view: nothing, nil
(chk "zoome inside nil" (null (zoome)))
; panned off: the view 12 high around (100 100); zoome zooms to the drawing and gives T
(command "zoom" "c" '(100 100) 12)
(chk "zoome off screen T" (zoome))
; the drawing box (1 1)-(4 5) widened by the margin; the view now shows all of it
(setq c (getvar "viewctr") h (getvar "viewsize"))
(chk "zoome shows the drawing" (and (<= (- (cadr c) (/ h 2)) 1.0) (>= (+ (cadr c) (/ h 2)) 5.0)))
(chk "zoome again nil" (null (zoome)))

; toallextend: viewsize 100; a vertical line at x 37.5 is met within 1e-6
(command "erase" (ssget "X") "")
(command "zoom" "c" '(0 0) 100)
(setq v (mkline '(37.5 -5.0 0.0) '(37.5 5.0 0.0) "0"))
(setq r (toallextend '(0 0) 0.0))
(chk "toallextend meets x 37.5" (and r (near r '(37.5 0) 1e-6)))
; with the line 150 away (farther than viewsize 100): nil
(setq far (mkline '(150.0 -5.0 0.0) '(150.0 5.0 0.0) "0"))
(chk "toallextend farther than viewsize nil" (null (toallextend '(40 0) 0.0)))
; straight up (angle pi/2) towards a horizontal line at y 20; a set without that line: nil
(setq hz (mkline '(-5.0 20.0 0.0) '(5.0 20.0 0.0) "0"))
(chk "toallextend up meets y 20" (near (toallextend '(0 0) (/ pi 2)) '(0 20) 1e-6))
(chk "toallextend set without the line nil" (null (toallextend '(0 0) (/ pi 2) (ssadd v))))
(chk "toallextend set with the line" (near (toallextend '(0 0) (/ pi 2) (ssadd hz)) '(0 20) 1e-6))
; from a point on the line itself every test passes: the halving stops and the point comes back
(chk "toallextend from a point on a line" (near (toallextend '(37.5 0) 0.0) '(37.5 0) 1e-9))
(chk "toallextend without a point nil" (null (toallextend "x" 0.0)))

; every change of view redrew the screen: the transcript says so
(setq f (open "view.txt" "r") n 0)
(while (setq line (read-line f)) (if (= line "grdraw: view changed: screen redrawn") (setq n (1+ n))))
(close f)
(chk "view changes redraw the screen" (>= n 4))
(princ)

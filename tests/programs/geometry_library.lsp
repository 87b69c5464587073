;; options: --support "{here}/lib;{here}/../../support"
;;; A math and geometry library and its tests: degrees and radians, rounding, midpoints,
;;; polar/angle/distance/inters, the area and perimeter of a polygon, a bounding box.
(load "check.lsp")

;;; ---- the library ----------------------------------------------------------

(defun geo:dtr (d) (* pi (/ d 180.0)))
(defun geo:rtd (r) (* 180.0 (/ r pi)))

;; X rounded to the nearest multiple of STEP; halves go away from zero.
(defun geo:round (x step / n)
  (setq n (/ (abs x) (float step)))
  (setq n (* step (fix (+ n 0.5))))
  (if (minusp x) (- n) n)
)

(defun geo:mid (a b) (mapcar '(lambda (x y) (/ (+ x y) 2.0)) a b))

;; The area of a closed polygon by the shoelace rule: positive for counter-clockwise vertices.
(defun geo:signed-area (pts / sum)
  (setq sum 0.0)
  (mapcar '(lambda (p q) (setq sum (+ sum (- (* (car p) (cadr q)) (* (car q) (cadr p))))))
          pts
          (append (cdr pts) (list (car pts))))
  (/ sum 2.0)
)
(defun geo:area (pts) (abs (geo:signed-area pts)))

(defun geo:perimeter (pts)
  (apply '+ (mapcar 'distance pts (append (cdr pts) (list (car pts)))))
)

;; ((xmin ymin) (xmax ymax)) of a list of points.
(defun geo:bbox (pts / xs ys)
  (setq xs (mapcar 'car pts) ys (mapcar 'cadr pts))
  (list (list (apply 'min xs) (apply 'min ys)) (list (apply 'max xs) (apply 'max ys)))
)

(defun geo:centroid (pts / n)
  (setq n (float (length pts)))
  (list (/ (apply '+ (mapcar 'car pts)) n) (/ (apply '+ (mapcar 'cadr pts)) n))
)

;; The corners of a rectangle from its lower left corner, width and height, counter-clockwise.
(defun geo:rectangle (p w h)
  (list p
        (polar p 0.0 w)
        (polar (polar p 0.0 w) (/ pi 2) h)
        (polar p (/ pi 2) h))
)

;; The point of segment A-B nearest to P.
(defun geo:nearest-on-segment (p a b / dx dy len2 tt)
  (setq dx (- (car b) (car a)) dy (- (cadr b) (cadr a))
        len2 (float (+ (* dx dx) (* dy dy)))
        tt (/ (+ (* (- (car p) (car a)) dx) (* (- (cadr p) (cadr a)) dy)) len2)
        tt (max 0.0 (min 1.0 tt)))
  (list (+ (car a) (* tt dx)) (+ (cadr a) (* tt dy)))
)

(defun geo:inside-p (p pts / inside q)
  ;; A ray to the right from P crosses the border an odd number of times when P is inside.
  (mapcar '(lambda (a b)
             (if (and (/= (> (cadr a) (cadr p)) (> (cadr b) (cadr p)))
                      (< (car p) (+ (car a) (/ (* (- (cadr p) (cadr a)) (- (car b) (car a)))
                                             (- (cadr b) (cadr a))))))
               (setq inside (not inside))))
          pts (append (cdr pts) (list (car pts))))
  inside
)

;;; ---- its tests ------------------------------------------------------------

(check-begin "geometry-library")
;; rtos and angtos keep trailing zeros when DIMZIN is 0; the printed values below rely on it.
(setvar "DIMZIN" 0)

(check-equal "dtr 180" pi (geo:dtr 180))
(check-equal "dtr 90" (/ pi 2) (geo:dtr 90))
(check-equal "rtd" 45.0 (geo:rtd (/ pi 4)))
(check-equal "round to 5" 15 (geo:round 13 5))                     ; 13/5 = 2.6 rounds to 3, 3*5
(check-equal "round to a tenth" 2.4 (geo:round 2.36 0.1))
(check-equal "round a half away from zero" -3 (geo:round -2.5 1))
(check-equal "fix truncates" -2 (fix -2.7))
(check-equal "rem" 1 (rem 7 3))
(check-equal "integer division" 2 (/ 7 3))                         ; two integers give an integer
(check-equal "real division" 3.5 (/ 7 2.0))
(check-equal "expt" 1024 (expt 2 10))
(check-equal "sqrt" 5.0 (sqrt 25))
(check-equal "atan of two" (/ pi 4) (atan 1 1))
(check-equal "gcd" 4 (gcd 12 20))

(check-equal "distance 3-4-5" 5.0 (distance '(0 0) '(3 4)))
(check-equal "distance in 3d" 3.0 (distance '(1 2 3) '(3 4 4)))   ; sqrt(4 + 4 + 1)
(check-equal "angle up" (/ pi 2) (angle '(1 1) '(1 5)))
(check-equal "angle left" pi (angle '(0 0) '(-2 0)))
(check-equal "angle below is positive" (* 1.5 pi) (angle '(0 0) '(0 -1)))  ; 0 to 2pi, not negative
(check-equal "polar" '(3.0 4.0) (polar '(0 0) (atan 4 3) 5))
(check-equal "polar keeps z" '(1.0 1.0 7.0) (polar '(1 0 7) (/ pi 2) 1))
(check-equal "mid" '(2.0 3.0) (geo:mid '(0 0) '(4 6)))
(check-equal "inters" '(2.0 2.0) (inters '(0 0) '(4 4) '(0 4) '(4 0)))
(check-equal "inters of segments that miss" nil (inters '(0 0) '(1 1) '(0 4) '(4 0)))  ; they meet at 2,2 beyond 1,1
(check-equal "inters of lines" '(2.0 2.0) (inters '(0 0) '(1 1) '(0 4) '(4 0) nil))    ; nil: extended lines
(check-equal "inters of parallels" nil (inters '(0 0) '(1 0) '(0 1) '(1 1) nil))

(setq square '((0 0) (4 0) (4 4) (0 4))
      ell    '((0 0) (6 0) (6 2) (2 2) (2 5) (0 5)))
(check-equal "square area" 16.0 (geo:area square))
(check-equal "counter-clockwise is positive" 16.0 (geo:signed-area square))
(check-equal "clockwise is negative" -16.0 (geo:signed-area (reverse square)))
(check-equal "L area" 18.0 (geo:area ell))                         ; 6*2 + 2*3
(check-equal "L perimeter" 22.0 (geo:perimeter ell))               ; 6+2+4+3+2+5
(check-equal "bbox" '((0 0) (6 5)) (geo:bbox ell))
(check-equal "bbox of reals" '((-1.5 0.0) (2.0 3.0)) (geo:bbox '((2.0 0.0) (-1.5 3.0) (0.0 1.0))))
(check-equal "centroid of the corners" '(2.0 2.0) (geo:centroid square))
(check-equal "rectangle corners" '((1 1) (4.0 1.0) (4.0 3.0) (1.0 3.0)) (geo:rectangle '(1 1) 3 2))
(check-equal "rectangle area" 6.0 (geo:area (geo:rectangle '(1 1) 3 2)))
(check-equal "nearest on segment" '(2.0 0.0) (geo:nearest-on-segment '(2 3) '(0 0) '(4 0)))
(check-equal "nearest clamps to the end" '(4.0 0.0) (geo:nearest-on-segment '(9 1) '(0 0) '(4 0)))
(check-equal "inside the L" T (geo:inside-p '(1 4) ell))
(check-equal "in the notch of the L" nil (geo:inside-p '(4 4) ell))
(check-equal "equal with a fuzz" T (equal 1.0 1.0004 0.001))
(check-equal "equal without a fuzz" nil (equal 1.0 1.0004))

(princ "\nL area: ") (princ (rtos (geo:area ell) 2 1))            ; 18.0
(princ "\ndiagonal: ") (princ (rtos (distance '(0 0) '(4 4)) 2 4)) ; 4*sqrt 2 = 5.65685 -> 5.6569
(princ "\nbearing: ") (princ (angtos (angle '(0 0) '(1 1)) 0 1))  ; 45 degrees, one decimal
(check-end)
(princ)

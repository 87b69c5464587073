;; options: --support "{here}/lib;{here}/../../support"
;;; Room tools. Settings kept between drawings in the registry, with the configuration file as a
;;; fallback; rooms found by the boundary around a point among the walls, measured and labelled,
;;; the label turned through its properties; the walls around a room chosen by a window polygon
;;; and a crossing polygon and told apart by how ssnamex says each was chosen; the room left
;;; selected for the next command; a report command loaded on first use.
(load "check.lsp")

;;; ---- settings ----------------------------------------------------------------

(setq rt:*key* "HKEY_CURRENT_USER\\Software\\RoomTools")

;; A setting as a string: the registry's, else the configuration's, else the default.
(defun rt:get-setting (name default / v)
  (cond ((setq v (vl-registry-read rt:*key* name)) v)
        ((setq v (getcfg (strcat "AppData/RoomTools/" name))) v)
        (T default)
  )
)

(defun rt:put-setting (name value)
  (vl-registry-write rt:*key* name value)
  (setcfg (strcat "AppData/RoomTools/" name) value)
)

;;; ---- walls and rooms -----------------------------------------------------------

(defun rt:wall (a b)
  (entmake (list '(0 . "LINE") (cons 10 a) (cons 11 b)))
  (entlast)
)

(defun rt:vertices (e)
  (mapcar 'cdr (vl-remove-if-not '(lambda (g) (= (car g) 10)) (entget e)))
)

;; The area inside a closed polygon of straight sides (shoelace), counter-clockwise positive.
(defun rt:area (pts / sum p q)
  (setq sum 0.0)
  (mapcar '(lambda (p q) (setq sum (+ sum (- (* (car p) (cadr q)) (* (car q) (cadr p))))))
          pts (append (cdr pts) (list (car pts))))
  (/ sum 2.0)
)

;; The room around PT: (boundary label area), the label a text of the area at the point, as
;; high as the TextHeight setting says; nil where no walls close around the point.
(defun rt:room (pt / b area)
  (if (setq b (bpoly pt))
    (progn
      (setq area (rt:area (rt:vertices b)))
      (entmake (list '(0 . "TEXT") (cons 10 pt) (cons 40 (atof (rt:get-setting "TextHeight" "0.25")))
                     (cons 1 (rtos area 2 2))))
      (list b (entlast) area)
    )
  )
)

;; The walls chosen by a polygon MODE ("_WP" or "_CP") half a unit outside the room's
;; boundary, each as (method entity): lines only, so the boundary itself is left out.
(defun rt:walls-by (mode room / pts ss)
  (setq pts (mapcar '(lambda (p) (list (+ (car p) (if (> (car p) 2.5) 0.5 -0.5))
                                       (+ (cadr p) (if (> (cadr p) 2.5) 0.5 -0.5))))
                    (rt:vertices (car room))))
  (if (setq ss (ssget mode pts '((0 . "LINE"))))
    (mapcar '(lambda (item) (list (car item) (cadr item)))
            (vl-remove-if-not '(lambda (item) (>= (car item) 0)) (ssnamex ss)))
  )
)

;;; ---- the checks ----------------------------------------------------------------

(check-begin "room_tools")

;; Nothing stored yet: the default; once stored, the registry's value in every later drawing.
(check-equal "default setting" "0.25" (rt:get-setting "TextHeight" "0.25"))
(rt:put-setting "TextHeight" "0.5")
(check-equal "stored setting" "0.5" (rt:get-setting "TextHeight" "0.25"))
(vl-registry-delete rt:*key* "TextHeight")
(check-equal "the configuration stands in" "0.5" (rt:get-setting "TextHeight" "0.25"))

;; A plan 8 by 5 with a wall at x = 5: a room 5 by 5 on the left, 3 by 5 on the right.
(setq w-bottom (rt:wall '(0 0) '(8 0))
      w-right (rt:wall '(8 0) '(8 5))
      w-top (rt:wall '(8 5) '(0 5))
      w-left (rt:wall '(0 5) '(0 0))
      w-middle (rt:wall '(5 0) '(5 5)))

(setq left (rt:room '(2 2)) right (rt:room '(6 2)))
(check-equal "left room area" 25.0 (caddr left))                 ; 5 x 5
(check-equal "right room area" 15.0 (caddr right))               ; 3 x 5
(check-equal "no room outside" nil (rt:room '(20 2)))
(check-equal "label text" "25.00" (getpropertyvalue (cadr left) "TextString"))
(check-equal "label height from the setting" 0.5 (getpropertyvalue (cadr left) "Height"))

;; The label turned upright through its Rotation property (radians); the drawing keeps degrees.
(setpropertyvalue (cadr right) "Rotation" (/ pi 2))
(check-equal "label turned" 90.0 (cdr (assoc 50 (entget (cadr right)))))
(check-equal "rotation read back" (/ pi 2) (getpropertyvalue (cadr right) "Rotation"))
(check-equal "length is read-only" 1 (ispropertyreadonly w-bottom "Length"))

;; Around the left room: inside the window polygon lie the left and middle walls (method 2);
;; the crossing polygon also takes the bottom and top walls, which cross it (method 3). The
;; right wall at x = 8 lies outside both.
(setq inside (rt:walls-by "_WP" left) crossing (rt:walls-by "_CP" left))
(check-equal "walls inside" 2 (length inside))
(check-true "inside by window" (vl-every '(lambda (i) (= (car i) 2)) inside))
(check-true "left and middle inside" (and (assoc 2 inside) (member (list 2 w-left) inside) (member (list 2 w-middle) inside)))
(check-equal "walls crossing" 4 (length crossing))
(check-true "crossing by crossing" (vl-every '(lambda (i) (= (car i) 3)) crossing))
(check-true "right wall not chosen" (not (member (list 3 w-right) crossing)))

;; The left room stays selected for the next command, which finds it through ssget "I".
(sssetfirst nil (ssadd (car left)))
(check-true "pickfirst set" (ssmemb (car left) (cadr (ssgetfirst))))
(check-equal "implied selection" 1 (sslength (ssget "_I")))

;; The report command lives in its own file, loaded the first time it is called.
(setq f (open "rt_report.lsp" "w"))
(write-line "(setq rt:*report-loads* (1+ (cond (rt:*report-loads*) (0))))" f)
(write-line "(defun c:rtreport () (sslength (ssget \"_X\" '((0 . \"LWPOLYLINE\")))))" f)
(close f)
(autoload "rt_report" '("rtreport"))
(check-equal "report of two rooms" 2 (c:rtreport))
(check-equal "report again" 2 (c:rtreport))
(check-equal "loaded once" 1 rt:*report-loads*)

(check-end)
(princ)

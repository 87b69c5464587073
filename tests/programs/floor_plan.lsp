;; options: --input {here}/floor_plan.input --support "{here}/../../support"
;; exit: 1
;;; A floor-plan command: C:FLOORPLAN asks for the lower left corner and the room's name, puts
;;; each kind of thing on its own coloured layer, draws the outer walls with PLINE and the
;;; partition with entmake, a door as an arc and a leaf, and two labels (TEXT and entmake).
;;; It then finds its entities again with ssget filters, walks the sets with ssname and
;;; changes them with entmod. Its *error* puts CMDECHO, OSMODE and CLAYER back when the
;;; person presses Esc.

(defun plan:layer (name colour)
  (command "_.layer" "_m" name "_c" colour name "")
)

(defun plan:restore ()
  (foreach pair plan:saved (setvar (car pair) (cdr pair)))
)

(defun plan:error (msg)
  (plan:restore)
  (setq *error* plan:old-error)
  (princ (strcat "\nfloorplan stopped (" msg "), settings restored"))
  (if plan:old-error (plan:old-error msg))
  (princ)
)

(defun plan:lwpolyline (layer pts closed)
  (entmake
    (append
      (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") (cons 8 layer) '(100 . "AcDbPolyline")
            (cons 90 (length pts)) (cons 70 (if closed 1 0)))
      (mapcar '(lambda (p) (cons 10 p)) pts)))
)

(defun c:floorplan (/ origin name ox oy corner door-centre)
  (setq plan:old-error *error*
        *error*        plan:error
        plan:saved     (mapcar '(lambda (v) (cons v (getvar v))) '("CMDECHO" "OSMODE" "CLAYER")))
  (setvar "CMDECHO" 0)
  (setvar "OSMODE" 0)
  (setq origin (getpoint "\nLower left corner of the plan: ")
        name   (getstring T "\nName of the big room: ")
        ox     (car origin)
        oy     (cadr origin))
  (plan:layer "WALLS" 1)
  (plan:layer "DOORS" 3)
  (plan:layer "LABELS" 2)
  ;; The outer walls: 8 by 6 from the corner, closed.
  (setvar "CLAYER" "WALLS")
  (command "_.pline" origin (list (+ ox 8) oy) (list (+ ox 8) (+ oy 6)) (list ox (+ oy 6)) "_c")
  ;; The partition 5 to the right, wall to wall.
  (plan:lwpolyline "WALLS" (list (list (+ ox 5) oy) (list (+ ox 5) (+ oy 6))) nil)
  ;; The door in the partition: a quarter arc of 0.9 from the hinge, and the leaf.
  (setq door-centre (list (+ ox 5) (+ oy 1)))
  (entmake (list '(0 . "ARC") '(8 . "DOORS") (cons 10 door-centre) '(40 . 0.9) '(50 . 0.0)
                 (cons 51 (/ pi 2))))
  (setvar "CLAYER" "DOORS")
  (command "_.line" door-centre (polar door-centre (/ pi 2) 0.9) "")
  ;; The entrance in the bottom wall, 2 from the corner: ARC by centre, start and end.
  (setq door-centre (list (+ ox 2) oy))
  (command "_.arc" "_c" door-centre (polar door-centre 0.0 0.9) (polar door-centre (/ pi 2) 0.9))
  ;; The labels, one through TEXT and one through entmake.
  (setvar "CLAYER" "LABELS")
  (command "_.text" (list (+ ox 1) (+ oy 3)) 0.25 0 name)
  (entmake (list '(0 . "TEXT") '(8 . "LABELS") (list 10 (+ ox 6) (+ oy 3) 0.0) '(40 . 0.25)
                 '(1 . "Store")))
  (plan:restore)
  (setq *error* plan:old-error)
  (princ)
)

;; rtos keeps trailing zeros with DIMZIN 0 (7.0, 0.90 below).
(setvar "DIMZIN" 0)
;; The settings the command must leave as it found them.
(setvar "OSMODE" 37)
(setvar "CMDECHO" 1)
(c:floorplan)                                                ; corner 2,1; the room "Living room"

(princ "\nCMDECHO ") (princ (getvar 'CMDECHO))               ; 1 again
(princ " OSMODE ") (princ (getvar 'OSMODE))                  ; 37 again
(princ " CLAYER ") (princ (getvar 'CLAYER))                  ; 0 again: the command set it only for its drawing

;; The layers and their colours.
(foreach layer '("WALLS" "DOORS" "LABELS")
  (princ (strcat "\n" layer " colour " (itoa (cdr (assoc 62 (tblsearch "LAYER" layer))))))
)                                                            ; 1, 3 and 2 as the command made them

;; The walls: both polylines on WALLS; the outer one closed, with the corners from 2,1. The
;; lines are sorted so that the order in which ssget lists the set does not matter.
(setq walls (ssget "X" '((0 . "LWPOLYLINE") (8 . "WALLS"))))
(princ "\nwall polylines: ") (princ (sslength walls))        ; the PLINE and the partition
(setq i 0 lines nil)
(while (setq e (ssname walls i))
  (setq ed (entget e)
        pts (mapcar 'cdr (vl-remove-if-not '(lambda (g) (= (car g) 10)) ed)))
  (if (= 1 (logand 1 (cdr (assoc 70 ed))))
    (progn
      ;; The shoelace sum of the closed outline: 8 by 6 gives 48.
      (setq area 0.0)
      (mapcar '(lambda (p q) (setq area (+ area (- (* (car p) (cadr q)) (* (car q) (cadr p))))))
              pts (append (cdr pts) (list (car pts))))
      (setq lines (cons (strcat "outer wall: " (itoa (length pts)) " corners, area "
                                (rtos (abs (/ area 2.0)) 2 1))
                        lines))                              ; 4 corners, area 48.0
    )
    (setq lines (cons (strcat "partition from " (rtos (car (car pts)) 2 1) "," (rtos (cadr (car pts)) 2 1)
                              " to " (rtos (car (cadr pts)) 2 1) "," (rtos (cadr (cadr pts)) 2 1))
                      lines))                                ; from 7,1 to 7,7: 5 right of the corner
  )
  (setq i (1+ i))
)
(foreach l (vl-sort lines '<) (princ (strcat "\n" l)))

;; Everything on DOORS: the two arcs and the leaf. The arcs turn red through entmod.
(setq doors (ssget "X" '((8 . "DOORS"))) i 0 lines nil)
(princ "\ndoor pieces: ") (princ (sslength doors))           ; 3
(repeat (sslength doors)
  (setq ed (entget (ssname doors i)) i (1+ i))
  (if (= (cdr (assoc 0 ed)) "ARC")
    (progn
      (entmod (append ed '((62 . 1))))
      (setq ed (entget (cdr (assoc -1 ed))))
      (setq lines (cons (strcat "arc at " (rtos (cadr (assoc 10 ed)) 2 1) "," (rtos (caddr (assoc 10 ed)) 2 1)
                                " radius " (rtos (cdr (assoc 40 ed)) 2 2)
                                " from " (angtos (cdr (assoc 50 ed)) 0 0)
                                " to " (angtos (cdr (assoc 51 ed)) 0 0)
                                " colour " (itoa (cdr (assoc 62 ed))))
                        lines))
    )
  )
)
;; The entrance's hinge is 2 right of the corner 2,1 (4,1); the partition's door hinges 1 above
;; the partition's foot (7,2). Both a quarter circle of 0.9 from 0 to 90 degrees, now red (1).
(foreach l (vl-sort lines '<) (princ (strcat "\n" l)))

;; The labels: both TEXT on LABELS; each grows to 0.35 through entmod. Sorted by their text.
(setq labels (ssget "X" '((0 . "TEXT") (8 . "LABELS"))) i 0 lines nil)
(while (setq e (ssname labels i))
  (setq ed (entget e))
  (entmod (subst '(40 . 0.35) (assoc 40 ed) ed))
  (setq lines (cons (strcat "label \"" (cdr (assoc 1 ed)) "\" height "
                            (rtos (cdr (assoc 40 (entget e))) 2 2))
                    lines))
  (setq i (1+ i))
)
(foreach l (vl-sort lines '<) (princ (strcat "\n" l)))     ; Living room and Store, 0.35 each

;; A filter with OR: the two arcs and both polylines.
(princ "\narcs and polylines: ")
(princ (sslength (ssget "X" '((-4 . "<OR") (0 . "ARC") (0 . "LWPOLYLINE") (-4 . "OR>")))))  ; 4
;; Nothing matches a layer the plan does not have.
(princ "\non FURNITURE: ") (princ (ssget "X" '((8 . "FURNITURE"))))   ; nil

;; A second run cancelled at the name prompt. The cancel is an error: *error* gets the cancel
;; message, puts the settings back and hands the message on to the *error* that was there
;; before, as a well-behaved handler does. That one (the program's own, below) shows what it
;; finds. An error ends the program, so this comes last and the program exits with 1.
(defun after-cancel (msg)
  (princ (strcat "\nprevious *error* got: " msg))           ; Function cancelled
  (princ "\nCMDECHO ") (princ (getvar 'CMDECHO))             ; 1
  (princ " OSMODE ") (princ (getvar 'OSMODE))                ; 37
  (princ " CLAYER ") (princ (getvar 'CLAYER))                ; 0
  (princ "\nnothing drawn: ") (princ (eq before (entlast)))  ; T: the cancel came before anything was made
  (princ "\n*error* back: ") (princ (eq *error* after-cancel))  ; T
  (princ)
)
(setq before (entlast) *error* after-cancel)
(c:floorplan)
(princ "\nnot reached")

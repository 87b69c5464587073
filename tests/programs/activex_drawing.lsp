;; options: --support "{here}/lib;{here}/../../support"
;;; A room drawn through the ActiveX objects, as programs for the real host do it: the shapes
;;; made with model space's Add methods inside one undo group, the drawing walked with
;;; vlax-for, properties changed, curves measured, a door block with an attribute, data kept
;;; on the room, and the whole group taken back with U.
(load "check.lsp")
(vl-load-com)

(defun ax:doc () (vla-get-activedocument (vlax-get-acad-object)))
(defun ax:space () (vla-get-modelspace (ax:doc)))

;; A closed rectangle from corner (x0,y0) to (x1,y1).
(defun ax:rectangle (x0 y0 x1 y1 / pl)
  (setq pl (vlax-invoke (ax:space) 'AddLightWeightPolyline (list x0 y0 x1 y0 x1 y1 x0 y1)))
  (vla-put-closed pl :vlax-true)
  pl
)

;; The number of each kind of object in model space: ((ObjectName . count) ...), by name.
(defun ax:census (/ counts name)
  (vlax-for o (ax:space)
    (setq name (vla-get-objectname o))
    (if (assoc name counts)
      (setq counts (subst (cons name (1+ (cdr (assoc name counts)))) (assoc name counts) counts))
      (setq counts (cons (cons name 1) counts))
    )
  )
  (vl-sort counts '(lambda (a b) (< (car a) (car b))))
)

;; A curve's length from its start to its end parameter.
(defun ax:length (curve)
  (vlax-curve-getDistAtParam curve (vlax-curve-getEndParam curve))
)

;; The door block: a leaf line and a tag attribute at (0.5,0), made once.
(defun ax:door-block ()
  (if (not (tblsearch "BLOCK" "DOOR"))
    (progn
      (entmake '((0 . "BLOCK") (2 . "DOOR") (10 0 0 0) (70 . 2)))
      (entmake '((0 . "LINE") (10 0 0 0) (11 0 1 0)))
      (entmake '((0 . "ATTDEF") (10 0.5 0 0) (40 . 0.2) (1 . "D") (2 . "TAG") (3 . "Door tag") (70 . 0)))
      (entmake '((0 . "ENDBLK")))
    )
  )
)

(check-begin "activex_drawing")

;; ---- drawing inside one undo group -------------------------------------------------------
(setq doc (ax:doc) ms (ax:space))
(vla-addpoint ms (vlax-3d-point 50 50 0))          ; before the group: U leaves it
(ax:door-block)
(vla-startundomark doc)
(setq room (ax:rectangle 0 0 6 4))
(setq inner (car (vlax-invoke room 'Offset -0.2)))  ; a negative distance: the smaller copy inside
(setq cut (vla-addline ms (vlax-3d-point 3 -1 0) (vlax-3d-point 3 5 0)))
(setq column (vla-addcircle ms (vlax-3d-point 1 1 0) 0.25))
(setq label (vla-addmtext ms (vlax-3d-point 2 2 0) 3.0 "Office"))
(setq door (vla-insertblock ms (vlax-3d-point 2 0 0) "DOOR" 1.0 1.0 1.0 0.0))
(vla-endundomark doc)

;; The point, two polylines, a line, a circle, a text and a door.
(check-equal "census" '(("AcDbBlockReference" . 1) ("AcDbCircle" . 1) ("AcDbLine" . 1) ("AcDbMText" . 1)
                        ("AcDbPoint" . 1) ("AcDbPolyline" . 2))
             (ax:census))

;; ---- measuring ---------------------------------------------------------------------------
;; 6 by 4: perimeter 20, area 24; inside by 0.2 all round: 5.6 by 3.6.
(check-equal "room perimeter" 20.0 (ax:length room))
(check-equal "room area" 24.0 (vlax-curve-getArea room))
(check-equal "inner corners" '(0.2 0.2 5.8 0.2 5.8 3.8 0.2 3.8) (vlax-get inner 'Coordinates))
(check-equal "inner perimeter" 18.4 (ax:length inner))
(check-equal "inner area" 20.16 (vlax-curve-getArea inner))
(check-equal "column area" (* pi 0.0625) (vla-get-area column))
(check-equal "cut length" 6.0 (vla-get-length cut))
;; The upright line x = 3 crosses the room's bottom and top edges.
(setq hits (vlax-invoke cut 'IntersectWith room acExtendNone))
(check-equal "crossings" '((3.0 0.0 0.0) (3.0 4.0 0.0))
             (vl-sort (list (list (nth 0 hits) (nth 1 hits) (nth 2 hits)) (list (nth 3 hits) (nth 4 hits) (nth 5 hits)))
                      '(lambda (a b) (< (cadr a) (cadr b)))))
;; Through vla- the crossings come as a variant of six doubles.
(check-equal "crossings as a variant" 5
             (vlax-safearray-get-u-bound (vlax-variant-value (vla-intersectwith cut room acExtendNone)) 1))

;; ---- changing properties ---------------------------------------------------------------
(vla-add (vla-get-layers doc) "WALLS")
(vlax-for o ms
  (if (= (vla-get-objectname o) "AcDbPolyline") (vla-put-layer o "WALLS"))
)
(setq walls 0)
(vlax-for o ms (if (= (vla-get-layer o) "WALLS") (setq walls (1+ walls))))
(check-equal "walls on their layer" 2 walls)
(vla-put-color column acRed)
(check-equal "column colour" 1 (cdr (assoc 62 (entget (vlax-vla-object->ename column)))))
(vla-put-textstring label "Office 101")
(check-equal "label" "Office 101" (vla-get-textstring label))

;; The door's attribute took the definition's default; it can be renamed.
(setq tag (car (vlax-invoke door 'GetAttributes)))
(check-equal "door tag default" "D" (vla-get-textstring tag))
(vla-put-textstring tag "D-101")
(check-equal "door tag" "D-101" (cdr (assoc 1 (entget (vlax-vla-object->ename tag)))))
(check-equal "door tag place" '(2.5 0.0 0.0) (vlax-get tag 'InsertionPoint))

;; ---- data on the room ------------------------------------------------------------------
(vlax-ldata-put room "use" '("Office" 24.0))
(check-equal "room data" '("Office" 24.0) (vlax-ldata-get room "use"))

;; ---- the same object every time --------------------------------------------------------
(check-true "one object" (eq room (vlax-ename->vla-object (vlax-vla-object->ename room))))

;; ---- undo ------------------------------------------------------------------------------
;; A group of its own: U takes back exactly what the group made (and says GROUP).
(setq before (vla-get-count ms))
(vla-startundomark doc)
(vla-addline ms (vlax-3d-point 0 10 0) (vlax-3d-point 1 10 0))
(vla-addline ms (vlax-3d-point 0 11 0) (vlax-3d-point 1 11 0))
(vla-endundomark doc)
(check-equal "two lines more" (+ before 2) (vla-get-count ms))
(command "_.U")
(check-equal "U takes back the group" before (vla-get-count ms))

(check-end)
(princ)

; Helpers of the dimension-setup scenarios: VELDO.DAT written into the add-on's LISP folder
; C:\R\LISP\ (the support path begins with C:\R\sys), the tokens the host's command processor
; took (the "cmd:" lines of the transcript dims.txt in the current folder), and the tables.
(if (findfile "C:\\R\\LISP\\VELDO.DAT") (fdel "C:\\R\\LISP\\VELDO.DAT")) ; each case starts without one
(defun veldo (text / f)
  (mkdir "C:\\R\\")
  (mkdir "C:\\R\\LISP\\")
  (setq f (open "C:\\R\\LISP\\VELDO.DAT" "w"))
  (princ text f)
  (close f)
  text)
(defun transcript (/ f line all)
  (setq f (open "dims.txt" "r"))
  (while (setq line (read-line f)) (setq all (cons line all)))
  (close f)
  (reverse all))
(defun tokens (/ all)
  (foreach line (transcript)
    (if (= (substr line 1 5) "cmd: ") (setq all (cons (substr line 6) all))))
  (reverse all))
(defun member-count (item items / n)
  (setq n 0)
  (foreach x items (if (= x item) (setq n (1+ n))))
  n)
(defun names (table / r all)
  (setq r (tblnext table T))
  (while r (setq all (cons (cdr (assoc 2 r)) all) r (tblnext table)))
  (reverse all))
(defun dim (style code) (cdr (assoc code (tblsearch "dimstyle" style))))
(defun font (code) (cdr (assoc code (tblsearch "style" "dim_font"))))
(defun tokens-after (count / all)
  (setq all (tokens))
  (repeat count (setq all (cdr all)))
  all)

; What the first call on a new drawing sends for the name "DIMN" without VELDO.DAT (height
; 300.0, ratio 0.8, font txt) and with the text layer in colour 5 (layerdef.dat here), one
; command after the other:
(setq first-call
  '("style" "dim_font" "txt" "0" "0.8" "0" "" "" ""          ; the text style: font, height 0, width, obliquing 0, three defaults
    "insert" "_dimx" ""                                     ; the tick block from _dimx.dxf, no insertion
    "linetype" "l" "dash" "acad" ""                         ; no linetype dash yet: loaded from acad.lin,
    "ltscale" "1000"                                        ; the linetype scale
    "units" "2" "0" "1" "0" "0" "n" ""                      ; and the units
    "dim"                                                   ; dimensioning mode
    "dimscale" "1" "sav" "normal"                           ; normal
    "dimscale" "1" "dimadec" "1" "dimalt" "0" "dimasz" "300" "dimblk" "." "dimclrt" "5" "dimdli" "0"
    "dimexe" "250" "dimexo" "300" "dimgap" "150" "dimsah" "0" "dimse1" "0" "dimse2" "0" "dimtad" "1"
    "dimtih" "0" "dimtix" "1" "dimtofl" "1" "dimtoh" "0" "dimtsz" "0" "dimtxt" "300" "sav" "angl" ; angl
    "res" "angl" "dimasz" "1" "dimblk" "_dimx" "dimdec" "0" "dimtmove" "2" "sav" "dimn"          ; dimn of angl
    "res" "dimn" "dimse1" "1" "sav" "dima"                  ; dima of dimn
    "res" "dimn" "dimse2" "1" "sav" "dimb"                  ; dimb of dimn
    "res" "dimn" "dimse1" "1" "dimse2" "1" "sav" "axis"     ; axis of dimn
    "res" "DIMN"))                                          ; DIMSCALE 1: the copies are the bases; the name made current
(setq base-styles '("Standard" "normal" "angl" "dimn" "dima" "dimb" "axis"))

;;; tour.lsp -- a first walk through zyn3: AutoLISP, the zyn3_kernal module and the host.
;;;
;;; Run it with   zyn3 run examples/tour.lsp   (or `make demo`). Each step prints a heading and
;;; what it shows; read the comments beside the code to see why each value is what it is.
;;; Everything here runs without a drawing and without asking anything; examples/ask.lsp shows
;;; the interactive requests, answered from a script.

(defun heading (title)
  ;; strcat joins strings; princ shows them without quotes. "\n" begins a new line.
  (princ (strcat "\n\n== " title " =="))
  (princ))

(defun show (label value)
  ;; vl-prin1-to-string gives a value as it would be typed back in: strings keep their quotes.
  (princ (strcat "\n" label ": " (vl-prin1-to-string value)))
  (princ))

;;; ---------------------------------------------------------------------------------------
(heading "1. LISP values")
;; Integers are 32 bits, reals print with six significant digits, symbols read in capitals.
(show "(+ 1 2 3)" (+ 1 2 3))
(show "(/ 7 2) and (/ 7 2.0)" (list (/ 7 2) (/ 7 2.0)))
(show "(sqrt 2)" (sqrt 2))
(show "(quote wall)" 'wall)
(show "a dotted pair (8 . \"WALL\")" (cons 8 "WALL"))

;;; ---------------------------------------------------------------------------------------
(heading "2. Lists")
;; Association lists are how entity data and settings travel in AutoLISP.
(setq door '((width . 900) (height . 2100) (name . "门")))
(show "(cdr (assoc 'width door))" (cdr (assoc 'width door)))
(show "mapcar doubles each width" (mapcar '(lambda (x) (* 2 x)) '(600 750 900)))
(show "vl-sort drops duplicate integers" (vl-sort '(3 1 2 3) '<))
(show "vl-remove-if drops the numbers" (vl-remove-if 'numberp '(1 "a" 2 b)))
(show "vl-position counts from 0" (vl-position 'c '(a b c)))

;;; ---------------------------------------------------------------------------------------
(heading "3. Strings, Chinese text included")
;; Lengths count characters, so a Chinese character is one; the vl-string functions count
;; positions from 0.
(setq title "平面图 Plan")
(show "strlen" (strlen title))
(show "strcase" (strcase title))
(show "vl-string-search \"Plan\"" (vl-string-search "Plan" title))
(show "vl-string-subst" (vl-string-subst "立面图" "平面图" title))
(show "wcmatch with alternatives" (wcmatch "WALL-A" "DOOR*,WALL*"))
(show "rtos 17.5 in architectural units" (rtos 17.5 4 2))
(show "distof reads it back" (distof "1'-5 1/2\"" 4))
(show "angtos a quarter pi in surveyor's units" (angtos (/ pi 4) 4 4))

;;; ---------------------------------------------------------------------------------------
(heading "4. The module's string functions")
;; zyn3_kernal is loaded at start; its LISP functions are in every drawing.
(show "(kx_strlen \"中文字\")" (kx_strlen "中文字"))
(show "(kx_substr \"ABCDE\" 2 3)" (kx_substr "ABCDE" 2 3))
(show "mkstr1 hides double quotes, mkstr2 brings them back" (mkstr2 (mkstr1 "say \"hi\"")))
(show "(KxWcMatch \"wall-a\" \"WALL*\") ignores case" (KxWcMatch "wall-a" "WALL*"))
;; rndname is a name made from the date and time: it differs from run to run, and has 14 digits.
(show "(strlen (rndname))" (strlen (rndname)))

;;; ---------------------------------------------------------------------------------------
(heading "5. Geometry")
;; lxa: where the segment from (-20 8.5) to (20 8.5) crosses the circle of radius 10 at the origin.
(show "lxa" (lxa '(-20 8.5) '(20 8.5) '(0 0) 10))
;; axa: where two circles of radius 5, eight apart, cross: the 3-4-5 triangles give (4 3) and (4 -3).
(show "axa" (axa '(0 0) 5 '(8 0) 5))
;; parea: the signed area of a polygon; counter-clockwise is positive.
(show "parea of a 4 by 3 rectangle" (parea '(0 0) '(4 0) '(4 3) '(0 3)))
;; atop turns an arc (centre, radius, start and end angle) into its end points and bulge;
;; ptoa turns a start point, bulge and end point back into the arc.
(setq arc (atop T '(0 0) 1 0 pi))
(show "atop of a half circle: start, bulge, end" arc)
(show "ptoa of that bulge: its radius" (nth 2 (ptoa (car arc) (cadr arc) (caddr arc))))
;; sort takes numbers as separate arguments and gives them back as reals, in order.
(show "(sort 3 1 2.5)" (sort 3 1 2.5))

;;; ---------------------------------------------------------------------------------------
(heading "6. Files and folders")
;; Paths are Windows paths, as the module sees them; the host maps them to this machine and
;; hands paths back in Windows form (Z:\ is the machine's root). Files are UTF-8 unless an
;; encoding is given; reading detects UTF-8, or else takes the system code page (GBK).
(setq name "zyn3-tour-layers.txt")
(setq f (open name "w" "GBK"))
(foreach layer '("墙体" "门窗" "标注") (write-line layer f))
(close f)
(setq f (open name "r") lines nil)
(while (setq line (read-line f)) (setq lines (cons line lines)))
(close f)
(show "the lines read back from the GBK file" (reverse lines))
(show "vl-directory-files finds it" (vl-directory-files "." "zyn3-tour-*.txt" 1))
(show "findfile answers in Windows form" (wcmatch (findfile name) "?:\\*zyn3-tour-layers.txt"))
(show "vl-filename-base and -extension" (list (vl-filename-base name) (vl-filename-extension name)))
(vl-file-delete name)
(show "after vl-file-delete" (vl-directory-files "." "zyn3-tour-*.txt" 1))

;;; ---------------------------------------------------------------------------------------
(heading "7. Layers named by key")
;; The add-on names layers by two-character keys: support/layerdef.dat (a GBK text file) maps
;; each key to a drawing layer and a colour, so an office renames its layers in one place. The
;; wall key gives every wall layer; the elevation key in front gives their elevation variants.
(show "(glayer \"墙线\")" (glayer "墙线"))
(show "(glayer \"立面墙线\")" (glayer "立面墙线"))
(show "(gcolor \"门窗\")" (gcolor "门窗"))
;; begin makes the key's layer current (made with its colour when missing) inside an undo
;; group, and end puts the layer and the snaps back: one u then takes back what was drawn.
;; The commands would say what they do on the command line; cmdecho 0 keeps them quiet, as
;; the add-on's programs do.
(setvar "cmdecho" 0)
(begin "门窗")
(show "the current layer inside begin" (getvar "clayer"))
(command "line" '(0 0) '(900 0) "")
(end)
(show "after end" (getvar "clayer"))
(command "u")
(show "after u the line is gone" (entlast))
(setvar "cmdecho" 1)

;;; ---------------------------------------------------------------------------------------
(heading "8. Symbols and evaluation")
;; Code is data: read turns text into a list, eval runs it, set assigns through a symbol.
(setq expr (read "(* 6 7)"))
(show "read \"(* 6 7)\"" expr)
(show "eval of it" (eval expr))
(set (read "answer") 42)
(show "set through a symbol read from text" answer)
(show "boundp of a name never set" (boundp 'never-set))
(show "vl-symbol-name" (vl-symbol-name 'S::STARTUP))
;; An error calls *error* with AutoLISP's message, such as "bad argument type: consp 5" for
;; (car 5); without an *error* of the program's own, zyn3 prints "; error: ..." and stops with
;; a non-zero exit status.
;;; ---------------------------------------------------------------------------------------
(heading "9. Commands, objects and curves")
;; The host's drawing commands, the drawing's objects as ActiveX objects, and curves measured.
(setvar "cmdecho" 0)
(command "_.polygon" 6 '(0 0) "_i" 10)
(setq hexagon (entlast))
(show "a hexagon of radius 10" (cdr (assoc 0 (entget hexagon))))
(command "_.offset" 2 hexagon '(0 30) "")
(show "offset outwards by 2" (cdr (assoc 90 (entget (entlast)))))
(vl-load-com)
(setq obj (vlax-ename->vla-object hexagon))
(show "its object name" (vla-get-objectname obj))
(show "its area (3 sqrt 3 / 2 times 100)" (vlax-curve-getArea hexagon))
(show "its perimeter (six sides of 10)" (vlax-curve-getDistAtParam hexagon (vlax-curve-getEndParam hexagon)))
(setvar "cmdecho" 1)

(princ "\n\nThat was the tour. Try `zyn3 repl` next, or examples/ask.lsp with its answers.\n")
(princ)

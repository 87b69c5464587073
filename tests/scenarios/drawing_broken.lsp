;; options: --drawing {here}/drawings/broken.dxf
;; exit: 2
; A drawing that is not sound DXF stops the run before any LISP: the message names the file and
; the line (7, the code line after LINE, is not a number), and nothing is printed.
(princ "not reached")

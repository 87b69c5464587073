;; exit: 1
; A string without its closing quote runs to the end of the file: the error names line 4.
(princ "closed")
(princ "this one is not)
; this comment is inside the string too

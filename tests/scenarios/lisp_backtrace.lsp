;; exit: 1
; vl-bt prints the calls in progress, innermost first from [0]: each with its evaluated
; arguments. Inside *error*, the handler's own calls come first, then ":ERROR-BREAK" and the
; calls the error unwound, then the calls outside; a call that had finished before the error
; ((* Y 1) below) is not among them.
(defun twice (y) (vl-bt) (* y 2))
(defun outer (x) (twice (+ x 1)))
(outer 3)                        ; [0] (VL-BT)  [1] (TWICE 4)  [2] (OUTER 3)
(defun *error* (msg) (vl-bt) (princ (strcat "\n*error*: " msg)) (princ))
(defun fails (y) (+ (* y 1) nil))
(defun calls (x) (fails (* x 2)))
(calls 5)                        ; (+ 10 nil) unwound; (FAILS 10) and (CALLS 5) still in progress

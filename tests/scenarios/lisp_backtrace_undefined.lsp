;; exit: 1
; vl-bt in *error* after a call of an undefined function: the call itself heads the calls the
; error unwound, as written, since the error comes before its arguments are evaluated; an error
; that vl-catch-all-apply trapped before leaves nothing behind.
(defun *error* (msg) (vl-bt) (princ (strcat "\n*error*: " msg)) (princ))
(defun trapped (y) (+ y nil))
(defun run (x) (vl-catch-all-apply 'trapped (list x)) (undefinedfn (* x 2)))
(run 4)                          ; [1] (UNDEFINEDFN (* X 2)), then (RUN 4) still in progress

;; exit: 1
; vl-catch-all-apply traps an error without calling *error*; once it has returned, an error
; that nothing traps reaches *error* again, and the run stops with exit status 1.
(defun *error* (msg) (princ (strcat "\n*error*: " msg)) (princ))
(defun fails () (/ 1 0))
(setq r (vl-catch-all-apply 'fails nil))                        ; trapped: *error* prints nothing
(princ (strcat "\ntrapped: " (vl-catch-all-error-message r)))   ; trapped: divide by zero
(car 5)                                                          ; *error* gets the message without "; error: "
(princ "\nnot reached")                                          ; the run stops after *error*

; A LISP function named C:NAME is the command NAME: command runs it like any other command, and
; an error inside it ends that command with its message while the program goes on.
(defun c:hi () (princ "\nHI from a command") (princ))
(command "hi")
(defun c:bad () (car 1))
(command "bad")
(princ "\nafter")
(princ)

;; options: --support 'C:\R\sys;C:\R\sys1'
; The add-on's folders from the support search path, whose first entry is the system folder
; C:\R\sys; the root is the folder that holds it. The folders do not exist on this machine, so
; the drawing's load finds no layer definitions file and says so first.
(defun show (label value) (princ label) (princ ": ") (prin1 value) (terpri))
(command "Hello")                           ; the command greets with the root
(terpri)
(show "root" (getzyn))                      ; selector 0
(show "lisp" (getzyn "LISP\\"))             ; the root and the string after it
(show "sys1 alone" (getzyn "SYS1\\"))       ; selector 1: nothing under a \sys entry
(show "system" (getzyn 2))                  ; the first entry and a backslash
(show "programs" (getzyn 3))
(show "library" (getzyn 4))
(show "second library" (getzyn 5))
(show "unknown" (getzyn 7))                 ; the empty string
(show "string and number" (getzyn "ddbl\\" 4)) ; a number after the string is the selector; nothing appended
(show "real" (getzyn 2.9))                  ; a real selector is truncated: 2
(show "eight bits" (getzyn 258))            ; the selector is 8 bits: 258 is 2
(princ)

;;; ask.lsp -- the interactive requests, answered from a script:
;;;
;;;   zyn3 --input examples/ask.input run examples/ask.lsp
;;;
;;; Each request takes the next line of the script (or, without --input, what you type at the
;;; terminal). A bad answer makes the host complain and ask again, as it would at the screen.
(setq who (getstring T "\nYour name: "))
(initget 1 "Wall Door Window")         ; the capitals are what a person may type: w, d, wi ...
(setq kind (getkword "\nDraw [Wall/Door/Window]: "))
(initget 6)                            ; 2: no zero, 4: no negatives
(setq count (getint "\nHow many: "))
(setq scale (getreal "\nScale <1.0>: "))
(if (null scale) (setq scale 1.0))     ; Enter gives nil: take the default
(princ (strcat "\n" who " draws " (itoa count) " " kind "(s) at scale " (rtos scale 2 2) "."))
(princ)

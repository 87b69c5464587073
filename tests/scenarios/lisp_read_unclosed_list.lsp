;; exit: 1
(princ "read and run before the error")
(setq total (+ 1 ; this setq is never closed: the error names line 3, where its paren opens
               2) ; this paren closes (+ 1 2) only
; the file ends inside the setq

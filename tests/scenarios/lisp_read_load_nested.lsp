;; exit: 1
; load names the file it read as it was asked for, with the .lsp that it added. Of the lists
; still open at the end of that file the innermost is named: the foreach on line 2, which the
; first missing paren would close, not the defun around it.
(setq f (open "good.lsp" "w"))
(write-line "(setq good 42)" f)
(close f)
(print (load "good")) ; a good file loads as before: 42
(setq f (open "nested.lsp" "w"))
(write-line "(defun show (lst)" f)
(write-line "  (foreach x lst" f)
(write-line "    (print x)" f)
(write-line "(princ)" f)
(close f)
(load "nested")
(princ "not reached")

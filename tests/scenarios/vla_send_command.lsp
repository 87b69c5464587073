; The document's SendCommand: the text is typed at the command line once the LISP expression
; that sent it returns, so the expression itself sees nothing made yet; a space or a line end
; enters each word, and an expression in parentheses is evaluated.
(vl-load-com)
(setq doc (vla-get-activedocument (vlax-get-acad-object))
      ms (vla-get-modelspace doc))
(progn
  (vla-sendcommand doc "_.LINE 0,0 3,4  ")
  (princ (vla-get-count ms)) (terpri))  ; 0: the line waits for this expression to return
(progn (princ (vla-get-count ms)) (terpri))           ; 1: typed once the expression before returned
(progn (princ (vla-get-length (vla-item ms 0))) (terpri))  ; 5: from 0,0 to 3,4
(vla-sendcommand doc "(setq typed (* 6 7)) ")
(progn (princ typed) (terpri))                        ; 42: the expression was evaluated as typed
(vla-sendcommand doc "_.CIRCLE 10,0 2\n")
(progn (princ (vla-get-radius (vla-item ms 1))) (terpri))  ; 2: the line end entered the radius
(princ)

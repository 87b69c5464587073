; The document's SendCommand: the text is typed at the command line once the LISP expression
; that sent it returns, so the expression itself sees nothing made yet; a space or a line end
; enters each word, and an expression in parentheses is evaluated with its value shown, as
; what a person types is.
(vl-load-com)
(setq doc (vla-get-activedocument (vlax-get-acad-object))
      ms (vla-get-modelspace doc))
(progn
  (vla-sendcommand doc "_.LINE 0,0 3,4  ")
  (princ (vla-get-count ms)) (terpri))  ; 0: the line waits for this expression to return
(progn (princ (vla-get-count ms)) (terpri))           ; 1: typed once the expression before returned
(progn (princ (vla-get-length (vla-item ms 0))) (terpri))  ; 5: from 0,0 to 3,4
(vla-sendcommand doc "(setq typed (* 6 7)) ")         ; 42: the typed expression's value, shown
(progn (princ typed) (terpri))                        ; 42: the expression was evaluated as typed
(vla-sendcommand doc "_.CIRCLE 10,0 2\n")
(progn (princ (vla-get-radius (vla-item ms 1))) (terpri))  ; 2: the line end entered the radius
; The radius 3 is typed but never entered: the circle asks the person for it, and nobody
; answers here, which cancels it.
(vla-sendcommand doc "_.CIRCLE 20,0 3")
(progn (princ (vla-get-count ms)) (terpri))           ; 2: no third entity
; An error ends the typed expression, shown on the error stream; what was typed after goes on.
(vla-sendcommand doc "(car 1) (setq after 1) ")       ; 1: the value of the setq, shown
(progn (princ after) (terpri))                        ; 1
; A line end written as CR LF enters once: the circle takes its centre and radius, no Enter
; between them.
(vla-sendcommand doc "_.CIRCLE\r\n30,0\r\n4\r\n")
(progn (princ (vla-get-radius (vla-item ms 2))) (terpri))  ; 4.0
; A comment inside a typed expression is skipped: its parenthesis closes nothing.
(vla-sendcommand doc "(setq commented (+ 2 ; a ) in a comment\n 3)) ")  ; 5: shown
(progn (princ commented) (terpri))                    ; 5
(princ)

;; options: --support "{program};{program}/../support"
;; The toolkit inside another module's command: TKPOST of zyn3_sibling makes layer TKLAYER
;; (colour 2) with the long KxCreateLayer and posts a line on it with KxPostToDb.
(arxload "zyn3_sibling")
(setvar "cmdecho" 0)
(command "tkpost")
;; The posted line is the drawing's one entity, on the new layer, in model space.
(print (sslength (ssget "X")))
(print (cdr (assoc 8 (entget (ssname (ssget "X") 0)))))
(print (cdr (assoc 62 (tblsearch "LAYER" "TKLAYER"))))
(print (cdr (assoc 10 (entget (entlast)))))
(print (cdr (assoc 11 (entget (entlast)))))
;; LISP calls between the command and the undo leave the command the last thing to take back.
(setq e (entlast))
(print (tk_leaks e))
;; U takes the whole command back: the line and the layer it made.
(command "u")
(print (ssget "X"))
(print (entget e))
(print (tblsearch "LAYER" "TKLAYER"))
;; Run again, the command makes both anew.
(command "tkpost")
(print (sslength (ssget "X")))
(princ)

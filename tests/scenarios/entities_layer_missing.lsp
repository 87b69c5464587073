;; options: --support {tmp}
; Without a layer definitions file on the search path: the drawing load said so once already
; (the first line of the output); getlyr says it again.
(getlyr)
(terpri)
(prin1 (list (glayer "墙线") (gcolor "墙线")))  ; an empty table: no layer names, colour 7
(princ)

; dumpallproperties: every property of the line in alphabetical order, its type, (RO) when
; read-only, and its value; with context 1 the points and vectors come as X, Y and Z.
; The drawing is fresh, so the line takes the first free handle, 1D.
(entmake '((0 . "LINE") (10 1 1 0) (11 4 5 0)))
(dumpallproperties (entlast))
(dumpallproperties (entlast) 1)

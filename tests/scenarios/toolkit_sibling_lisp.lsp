;; options: --support "{program};{program}/../support"
;; The toolkit called from another module's LISP functions: zyn3_sibling links the exported
;; toolkit of zyn3_kernal and hands each result back to LISP.
(arxload "zyn3_sibling")
;; Angles wrap into one turn of 6.283185307: -0.5 + 6.283185307, and 7.0 - 6.283185307.
(print (tk_stdangle -0.5))
(print (tk_stdangle 7.0))
;; The half circle from (1 0) over (0 1) to (-1 0) turns counter-clockwise: bulge 1; its mirror
;; turns clockwise: -1; collinear points make no arc: 0.
(print (tk_bulge '(1 0) '(0 1) '(-1 0)))
(print (tk_bulge '(-1 0) '(0 1) '(1 0)))
(print (tk_bulge '(0 0) '(1 0) '(2 0)))
;; Bulge 0.5 over a chord of 2: radius 1 * (1 + 0.25) / 1 = 1.25, centre 1.25 - 0.5 = 0.75
;; above the chord; a straight segment gives nothing.
(setq arc (tk_arc '(-1 0) '(1 0) 0.5))
(print (equal (car arc) '(0.0 0.75 0.0) 1e-12))
(print (cadr arc))
(print (tk_arc '(-1 0) '(1 0) 0))
;; A chain built from pairs: RTDXF0 stands for group 0, each value a string.
(print (tk_pairs))
;; Existence tests on the new drawing: layer 0 is there, DASHED is not loaded.
(print (tk_exists "LAYER" "0"))
(print (tk_exists "LTYPE" "DASHED"))
(print (tk_exists "DIMSTYLE" "Standard"))
;; A layer name with a comma is refused with eInvalidInput (3).
(print (tk_mklayer1 "A,B"))
;; A linetype that is not loaded: the fallback message, then eOk (0).
(print (tk_mklayer "WALL" 3 "NOSUCH" nil T nil))
(print (tk_exists "LAYER" "WALL"))
(print (cdr (assoc 70 (tblsearch "LAYER" "WALL"))))  ; 4: locked
(print (cdr (assoc 62 (tblsearch "LAYER" "WALL"))))
(print (cdr (assoc 6 (tblsearch "LAYER" "WALL"))))
;; A line posted through KxPostToDb: found by ssget, read back by group code.
(setq e (tk_postline '(0 0) '(10 5) "WALL" 1))
(print (tk_isa e "line"))
(print (tk_isa e "CIRCLE"))
(print (tk_dxf e 8))
(print (tk_dxf e 62))
(print (tk_dxf e 11))
(print (tk_dxf e 40))  ; a line has no group 40: nil
(print (tk_extents e))
(print (sslength (ssget "X")))
(print (equal e (ssname (ssget "X") 0)))
;; Every chain call on the entity gives back each node and string once.
(print (tk_leaks e))
;; A point of colour 5.
(print (tk_point '(3 4) 5))
(print (cdr (assoc 62 (entget (entlast)))))
;; A text style name with a comma is refused (3); a new one is made (0).
(print (tk_style "A,B" "txt" ""))
(print (tk_style "HZ" "romans.shx" "hztxt.shx"))
(print (cdr (assoc 3 (tblsearch "STYLE" "HZ"))))
;; Delete erases the entity.
(print (tk_delete e))
(print (entget e))
;; In a user system turned a quarter turn clockwise the x axis is 3/2 pi from world x.
(setvar "cmdecho" 0)
(command "ucs" "z" -90)
(print (tk_ucsang 0))
(princ)

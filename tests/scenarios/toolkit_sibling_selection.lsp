;; options: --support "{program};{program}/../support"
;; The toolkit's selection sets, temporary zoom and colours called from another module's LISP
;; functions (zyn3_sibling).
(arxload "zyn3_sibling")
(setvar "cmdecho" 0)
;; Comma lists: a blank after a comma is trimmed, two commas make an empty item, a lone comma
;; two empty items; an empty text is refused.
(print (tk_strlist "a, b,,c"))
(print (tk_strlist ","))
(print (tk_strlist ""))
;; Lines on WALL, door and 0, and one on 0 across the window (0,0)-(10,10).
(setq wall (tk_postline '(1 1) '(2 2) "WALL" 1))
(setq door (tk_postline '(3 3) '(4 4) "door" 2))
(setq other (tk_postline '(5 5) '(6 6) "0" 3))
(setq across (tk_postline '(-5 8) '(15 8) "0" 4))
;; The layer filter "wall, Door" is upper-cased and compared with the upper-cased layer names.
(setq s (tk_ssget "A" '(0 0) '(0 0) "wall, Door" nil))
(print (list (sslength s) (equal (ssname s 0) wall) (equal (ssname s 1) door)))
;; An empty type filter selects nothing; a null one everything in the window but the long line.
(print (tk_ssget "W" '(0 0) '(10 10) nil ""))
(print (sslength (tk_ssget "W" '(0 0) '(10 10) nil nil)))
;; Crossing also takes the line through the window; LINE names the type of all four.
(print (sslength (tk_ssget "C" '(0 0) '(10 10) nil "line")))
;; The segment (-1 0)-(-1 20) crosses the long line only.
(setq s (tk_ssget "L" '(-1 0) '(-1 20) nil nil))
(print (list (sslength s) (equal (ssname s 0) across)))
;; Nothing in the window: nil, the set was null.
(print (tk_ssget "W" '(100 100) '(200 200) nil nil))
;; The entities made between the two calls, in the order made; the mark is gone after.
(print (tk_inclbegin))
(command "circle" '(0 0) 1)
(command "line" '(0 0) '(4 4) "")
(setq s (tk_inclend))
(print (list (sslength s) (cdr (assoc 0 (entget (ssname s 0)))) (cdr (assoc 0 (entget (ssname s 1))))))
(print (ssget "X" '((0 . "POINT"))))
;; At once after the begin: nothing made, nil.
(tk_inclbegin)
(print (tk_inclend))
;; The box of the circle (-1,-1)-(1,1) and the line (0,0)-(4,4).
(print (tk_ssextents s))
;; CHPROP through the set.
(print (tk_sschange s "COLOR" 3))
(print (cdr (assoc 62 (entget (ssname s 1)))))
(print (tk_sschange s "LAYER" "NOSUCH"))
(print (list (getvar "cmdactive") (cdr (assoc 8 (entget (ssname s 0))))))
;; A zoom to the window (0,0)-(8,6) while it lasts (8 wide at 1024/768 needs 6 high), then back
;; to the drawing's first view about (6, 4.5); its copy does not zoom back a second time.
(print (tk_tempzoom '(0 0) '(8 6)))
(print (getvar "viewctr"))
(command "zoom" "p")
(print (getvar "viewctr"))
;; A zoom to the set's box (-1,-1)-(4,4): centre (1.5 1.5), 5 high.
(print (tk_tempzoom s))
;; Colour index 250 is the grey 0.33 x 255 = 84; 300 is held to white; (255 50 100) and back.
(print (tk_rgb 250))
(print (tk_rgb 300))
(print (tk_hls 255 50 100))
(print (tk_fromhls 230 144 240))
;; Erase by command: the four lines stay.
(print (tk_sschange s "ERASE" nil))
(print (sslength (ssget "X")))
(princ)

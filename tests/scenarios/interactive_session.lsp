;; options: --input {here}/interactive_session.input --transcript {tmp}/session.txt
;; exit: 1
; A scripted session of point input, picking, grread and an XOR preview. Each request takes the
; next line of interactive_session.input. The view is made 768 units high on the 768-pixel
; screen, so that a pixel is a unit: the pick box (3 pixels) reaches 3 units, the aperture 10.
(command "zoom" "c" '(50 0) 768)
(defun mk (y) (entmake (list '(0 . "LINE") (list 10 0.0 y 0.0) (list 11 100.0 y 0.0))) (entlast))
(setq a (mk 0.0) b (mk 1.0) c (mk 2.5))        ; three lines close together

(setq p1 (getpoint "\nFirst point: "))         ; typed 3,4
(setq p2 (getpoint "\nNext point: "))          ; @2,2 is relative to the last point: (5 6 0)
(setvar "osmode" 1)                            ; endpoint
(setq p3 (getpoint "\nSnap: "))                ; a pick at 99,0.2 moves to the nearest end, (100 0 0) of a (b's end is farther)
(setq p4 (getpoint "\nTyped: "))               ; typed 99,0.2 stays as typed
(setvar "osmode" 0)
(setq p5 (getpoint "\nAgain: "))               ; "here" is no point: "Invalid point." and the prompt again, then 7,7
(princ (list p1 p2 p3 p4 p5))

; entsel in a crowded spot: the pick at y 0.8 is 0.2 from b, 0.8 from a and 1.7 from c
(setq e (entsel "\nSelect: "))
(princ (list "picked b:" (eq (car e) b) (cadr e)))

; getcorner from (0 0): two cursor moves draw the rubber band, then the corner
(princ (getcorner '(0 0) "\nOther corner: "))

; grread with tracking: a move, a key, a button and a pick
(princ "\n")
(princ (list (grread T) (grread T) (grread T) (grread T)))

; a preview drawn in XOR ink and drawn again: the second drawing erases it
(grdraw '(0 0) '(10 10) -1)
(grdraw '(0 0) '(10 10) -1)

; the transcript's screen lines: the zoom at the start redrew the screen, then the band and the XOR pair
(setq f (open "session.txt" "r"))
(while (setq line (read-line f))
  (if (wcmatch line "grdraw:*") (princ (strcat "\n" line))))
(close f)

; a cancelled request ends the program with AutoLISP's message
(getpoint "\nLast: ")
(princ "\nnot reached")

;; options: --digits 0 --screen 800x600 --input {here}/interaction_pick.input --transcript {tmp}/pick.txt
; gete. The view is 300 units high on a screen 600 pixels high: the pick box of 3 pixels is 1.5
; units, so the search starts with the half-size 1.5 and grows 1.5 times after each miss.
; Each check prints ok or FAIL with its name; the answers are in interaction_pick.input.
(defun chk (name test) (princ (strcat "\n" (if test "ok " "FAIL ") name)))
(defun mkline (y lay) (entmake (list '(0 . "LINE") (cons 8 lay) (list 10 0.0 y 0.0) (list 11 100.0 y 0.0))) (entlast))
(defun lines (prefix / f line out)
  (setq f (open "pick.txt" "r"))
  (while (setq line (read-line f)) (if (wcmatch line prefix) (setq out (cons line out))))
  (close f)
  (reverse out))
(defun count-lines (prefix) (length (lines prefix)))
(defun walk (/ e out) (setq e (entnext)) (while e (setq out (cons e out) e (entnext e))) (reverse out))
(command "zoom" "c" '(50 0) 300)
(setvar "pickbox" 3)
(setvar "aperture" 10)

; the other layer's line lies under the pick (y 0); the wanted layer's lines lie 1.4, 2.0 and 3.0
; away, one at a time
(setq top (mkline 0.0 "OTHER"))
(setq w (mkline 1.4 "WALL"))
(setq before (walk))
; 1.4 < 1.5: found at the first pick, no message; the result point is the pick snapped to the
; nearest object (the top line, at the pick itself)
(setq r (gete "\nPick: " "WALL"))
(chk "1.4 away found at once" (and (eq (car r) w) (equal (cadr r) '(50.0 0.0 0.0))))
(chk "no miss message" (= 0 (count-lines "out:*没有点到WALL层的图元*")))
(chk "aperture set to pickbox" (= (getvar "aperture") 3))
(chk "the pick is the current entity" (and (getent) (equal (socas 10) '(0.0 1.4 0.0))))
(entdel w)

; 2.0 > 1.5: the top line is erased for the search and the window misses; it grows to 2.25 and
; the second pick finds the line. The top line is back, and the drawing walks as before.
(setq w (mkline 2.0 "WALL"))
(setq r (gete "\nPick: " "WALL"))
(chk "2.0 away found after one miss" (eq (car r) w))
(chk "one miss message" (= 1 (count-lines "out:*没有点到WALL层的图元*")))
(chk "the top line is back" (and (entget top) (eq (car (walk)) top)))
(chk "the drawing walks as before" (equal (walk) (append (vl-remove (cadr before) before) (list w))))
(entdel w)

; 3.0 needs two misses: 1.5 and 2.25 miss, 2.25 x 1.5 = 3.375 (2.25 times the first) finds it
(setq w (mkline 3.0 "WALL"))
(setq r (gete "\nPick: " "WALL"))
(chk "3.0 away found after two misses" (eq (car r) w))
(chk "two more miss messages" (= 3 (count-lines "out:*没有点到WALL层的图元*")))
(entdel w)

; without a layer every layer counts: the top line itself is the one candidate
(chk "any layer" (eq (car (gete "\nPick: ")) top))
; a miss without a layer names "*": a pick at y 20 hits nothing of any layer near y 20 ... the pick
; itself misses (nothing under it), so entsel fails and gete ends with nil
(chk "a pick on nothing nil" (null (gete "\nPick: ")))

; one candidate with T: "X" refuses it, Enter confirms it; the candidate is highlighted and
; unhighlighted around each question
(setq w (mkline 1.0 "WALL"))
(chk "T and X nil" (null (gete "\nPick: " "WALL" T)))
(chk "T and Enter" (eq (car (gete "\nPick: " "WALL" T)) w))
(chk "highlights paired" (= (count-lines "grdraw: highlight *") (count-lines "grdraw: unhighlight *")))

; three candidates of the layer (y 1.0, 1.2, 0.8): "N" three times offers the first again;
; Enter accepts the candidate offered last
(setq w2 (mkline 1.2 "WALL") w3 (mkline 0.8 "WALL"))
(setq h0 (count-lines "grdraw: highlight *"))
(setq r (gete "\nPick: " "WALL"))
(setq hs (cdr (member (nth h0 (lines "grdraw: highlight *")) (lines "grdraw: highlight *"))))
(setq hs (cons (nth h0 (lines "grdraw: highlight *")) hs))
(chk "four offers" (= 4 (length hs)))
(chk "three different candidates" (and (/= (nth 0 hs) (nth 1 hs)) (/= (nth 1 hs) (nth 2 hs)) (/= (nth 0 hs) (nth 2 hs))))
(chk "the first again after the third" (= (nth 0 hs) (nth 3 hs)))
(chk "the accepted one is a candidate" (member (car r) (list w w2 w3)))
; "X" among several refuses all; Esc at the question too
(chk "several and X nil" (null (gete "\nPick: " "WALL")))
(chk "several and Esc nil" (null (gete "\nPick: " "WALL")))

; a keyword of initget at the pick is the result; Esc and Enter at the pick give nil
(initget "Q")
(chk "keyword" (= (gete "\nPick or [Q]: " "WALL") "Q"))
(chk "Esc at the pick nil" (null (gete "\nPick: " "WALL")))
(chk "Enter at the pick nil" (null (gete "\nPick: " "WALL")))
(chk "without a prompt nil" (null (gete)))
(chk "everything shown again" (= (count-lines "grdraw: highlight *") (count-lines "grdraw: unhighlight *")))
(princ)

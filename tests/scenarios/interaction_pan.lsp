;; options: --digits 0 --input {here}/interaction_pan.input --transcript {tmp}/pan.txt
; c:dpan. The screen is 1024 x 768; the view 100 high around (50 25), so the virtual screen is
; 133.33 wide. Each check prints ok or FAIL with its name; the answers are in interaction_pan.input.
(defun chk (name test) (princ (strcat "\n" (if test "ok " "FAIL ") name)))
(defun near (a b tol) (and a (< (abs (- (car a) (car b))) tol) (< (abs (- (cadr a) (cadr b))) tol)))
(defun lines (prefix / f line out)
  (setq f (open "pan.txt" "r"))
  (while (setq line (read-line f)) (if (wcmatch line prefix) (setq out (cons line out))))
  (close f)
  (reverse out))
(defun left-on-screen (/ n)
  (setq n 0)
  (foreach l (lines "grdraw: *")
    (cond ((wcmatch l "* xor erased") (setq n (1- n)))
          ((wcmatch l "* xor") (setq n (1+ n)))
          ((= l "grdraw: view changed: screen redrawn") (setq n 0))))
  n)

; an empty drawing: nothing happens, the view stays
(c:dpan)
(chk "empty drawing" (null (lines "cmd: 'pan")))
; 321 prints the notice and ends (checked at the end, when its line is complete)
(c:dpan 321)

(entmake '((0 . "LINE") (10 0.0 0.0 0.0) (11 100.0 50.0 0.0)))
(command "zoom" "c" '(50 25) 100)
(setvar "osmode" 5)
(setvar "snapmode" 1)
(setvar "regenmode" 0)
; The box (0 0)-(100 50): H 50, W' = 100 x 100 / 133.33 = 75, E = 1.02 x 75 = 76.5, k = 0.765
; (below 2: f = 1), C = V = (50 25), D = (0 0). The move to m (10 10): a = V - m = (40 15),
; P = C - k a = (19.4 13.525), V = a + P = (59.4 28.525): the pan from P to m puts the view
; centre there. Button 0 zooms 1.25 times: viewsize 80. The pick ends the pan.
(c:dpan)
(chk "pan centre" (near (getvar "viewctr") '(59.4 28.525) 1e-9))
(chk "zoom 1.25x" (equal (getvar "viewsize") 80.0 1e-9))
(chk "osmode restored" (= (getvar "osmode") 5))
(chk "snapmode restored" (= (getvar "snapmode") 1))
(chk "regenmode 1" (= (getvar "regenmode") 1))
(chk "the line P-Q drawn" (member "grdraw: 19.4,13.525 59.4,28.525 xor" (lines "grdraw: *")))
(chk "no vector left after a pick" (= 0 (left-on-screen)))
(setq pans (length (lines "cmd: 'pan")))
; Esc ends the pan: osmode and snapmode come back, no line is left
(c:dpan)
(chk "Esc: osmode restored" (= (getvar "osmode") 5))
(chk "Esc: snapmode restored" (= (getvar "snapmode") 1))
(chk "Esc: no vector left" (= 0 (left-on-screen)))
(chk "Esc: one more pan" (= (length (lines "cmd: 'pan")) (1+ pans)))
; Enter ends it too; button 1 zooms 0.8 times
(setq vs (getvar "viewsize"))
(c:dpan)
(chk "zoom .8x" (equal (getvar "viewsize") (/ vs 0.8) 1e-9))
(chk "Enter: no vector left" (= 0 (left-on-screen)))
(chk "notice" (lines "out:*动态平移*"))
(princ)

;; options: --input {here}/lisp_colour_dialogs.input
; acad_colordlg and acad_truecolordlg answered from the input queue: a colour number or name,
; BYLAYER or BYBLOCK where allowed, R,G,B for a true colour; Enter is Cancel.
(defun show (x) (princ "\n") (princ x))
(show (acad_colordlg 1))              ; "red": colour 1
(show (acad_colordlg 1))              ; "42": colour 42
(show (acad_colordlg 7))              ; "bylayer": 256
(show (acad_colordlg 7 nil))          ; "byblock" refused without BYLAYER/BYBLOCK, then "3"
(show (acad_colordlg 7))              ; "fuchsia" is no colour: refused, then "blue": 5
(show (acad_colordlg 7))              ; Enter: Cancel, nil
(show (acad_truecolordlg '(62 . 1)))  ; "10,20,30": ((420 . 660510)), 10*65536 + 20*256 + 30
(show (acad_truecolordlg '(420 . 0))) ; "cyan": ((62 . 4))
(show (acad_truecolordlg '(62 . 1)))  ; Enter: nil
(show (vl-catch-all-error-message (vl-catch-all-apply 'acad_colordlg '("x"))))        ; the colour is an integer
(show (vl-catch-all-error-message (vl-catch-all-apply 'acad_truecolordlg '((8 . "0")))))  ; no colour group
(show (acad_colordlg 7))              ; the end of the input: Cancel
(princ)

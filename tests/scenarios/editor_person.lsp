;; options: --input {here}/editor_person.input
; A command that lets the person answer some prompts (pause) and takes the rest from the
; program; each prompt put to the person shows with the answer after it.
(command "line" '(0 0) pause pause "")         ; 3,4 and then @1,0: relative to the last point, so 4,4
(princ (cdr (assoc 10 (entget (entlast)))))    ; the second segment starts at 3,4
(princ (cdr (assoc 11 (entget (entlast)))))    ; and ends at 4,4
(command "circle" '(0 0) pause)                ; "wide" is no distance: the host says so and asks again; 2 is taken
(princ (cdr (assoc 40 (entget (entlast)))))
(command "layer" "m" "P1" pause)               ; the person ends the layer command with an empty line
(princ (getvar "clayer"))
(command "line" '(9 9) pause)                  ; *cancel* ends the command: nothing is drawn
(princ (cdr (assoc 0 (entget (entlast)))))    ; the last entity is still the circle
(princ)

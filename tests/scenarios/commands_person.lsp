;; options: --input {here}/commands_person.input
; The new commands with a person answering some prompts (pause): an answer of the wrong kind
; gets the host's message and the same prompt again; *cancel* ends the command with nothing
; half made.
(command "polygon" pause '(0 0) "c" 1)           ; "x" is no whole number; 6 is taken
(princ (cdr (assoc 90 (entget (entlast)))))      ; six vertices
(command "line" '(0 0) '(1 0) "")
(command "copy" "l" "" '(0 0) pause pause)       ; "far" is no point; 3,0 makes a copy; Enter ends
(princ (cdr (assoc 10 (entget (entlast)))))      ; the copy starts 3 to the right
(command "text" '(0 0) 1 pause "a")              ; "steep" is no angle; 45 is taken
(princ (cdr (assoc 50 (entget (entlast)))))      ; 45 degrees is pi/4
(command "ellipse" '(0 0) '(4 0) pause)          ; *cancel* at the other axis
(princ (cdr (assoc 0 (entget (entlast)))))       ; no ellipse: the text is still the last entity
(princ)

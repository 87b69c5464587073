; What the printing built-ins show on the command line. A "\n" begins a new line; the line a
; program starts on is the command line's input line, so a "\n" at the very start prints nothing.
(princ "one")        ; princ shows a string without quotes
(prin1 "two")        ; prin1 shows it as it reads back, in quotes, on the same line
(print 3)            ; print begins a new line, then shows 3 and a space
(terpri)             ; terpri ends the line
(prompt "four")      ; prompt shows its text as princ does
(write-line "five")  ; write-line shows the string and ends the line
(write-char 54)      ; 54 is the character 6
(princ "\n中文")      ; Chinese text reaches standard output as UTF-8
(princ 1.5)          ; a real as princ prints it
(princ '(1 "a"))     ; strings inside a list without quotes
(prin1 '(1 "a"))     ; and with them
(terpri)
(prin1 "a\"b\\c\nd\te\r\e") ; prin1 writes a string so that it reads back: quotes, escapes for controls
(terpri)
(prin1 (strcat "x" "\001")) ; other control characters in octal
(terpri)
(princ "a\"b")        ; princ writes the text itself
(princ '("a" b 1.0)) ; also inside lists: the symbol in capitals, the real as princ prints it
(prin1 '("a" b))     ; prin1 quotes the strings inside a list
(print "y")          ; print writes as prin1 does, on a new line and with a space after
(princ)              ; the quiet end of a program prints nothing

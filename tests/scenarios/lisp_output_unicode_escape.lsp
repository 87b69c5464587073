; The command line shows a \U+XXXX escape in printed text as the character it names, whatever
; prints it (princ, prompt, print, prin1, write-line): only the display changes. The string
; itself keeps the seven characters of the escape, and prin1's text of it is the backslash
; sequence as written, whose \U+XXXX the display then shows as the character too.
(princ "\\U+5EFA")                ; princ: the character U+5EFA
(terpri)
(prompt "\\U+5EFA\\U+7B51")       ; prompt: two escapes, two characters
(terpri)
(write-line "a\\U+00E9b")         ; write-line: an accented e between a and b
(print "x")                       ; print begins a new line and shows "x" and a space
(prin1 "\\U+5EFA")                ; prin1 writes \\U+5EFA in quotes; the display shows the second backslash's escape: "\" then the character
(terpri)
(princ (strlen "\\U+5EFA"))       ; 7: the string holds the escape, not the character
(terpri)
(princ (vl-prin1-to-string "\\U+5EFA")) ; the text prin1 makes keeps the escape; shown, it reads as for prin1
(terpri)
(princ "\\U+D83D\\U+DE00")        ; a surrogate pair of escapes is one character, U+1F600
(terpri)
(princ "\\U+12G4 \\u+0041 \\U+41") ; not four hex digits: shown as typed; the u may be lower case
(terpri)
; Each printed string is shown on its own: an escape cut in two by two calls is shown as typed.
(princ "\\U+4E")(princ "2D")        ; \U+4E is not four hex digits, and 2D no escape: shown as \U+4E2D
(terpri)
(princ "\\U+")(princ "4E2D")        ; the same cut after the plus sign
(terpri)
(princ "\\U+4E2D")                 ; the escape whole in one string: the character U+4E2D
(terpri)
(princ)

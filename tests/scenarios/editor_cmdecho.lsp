; cmdecho decides whether the commands a program runs show their own messages on the command
; line. With 1 (the default) the layer command says which layer is current when it starts; with
; 0 it says nothing, and the program's own output is all that shows.
(command "layer" "m" "WALL" "")
(princ "\nechoed above")
(setvar "cmdecho" 0)
(command "layer" "m" "DOOR" "")
(princ "\nnothing above")
(princ (strcat "\ncurrent layer: " (getvar "clayer")))
(princ)

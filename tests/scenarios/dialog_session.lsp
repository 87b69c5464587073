;; options: --input {here}/dialog_session.input --transcript {tmp}/session.txt
; The about box's dialog from the support folder, driven from LISP: its image tile filled and
; the logo slide drawn into it, OK taken from the input queue, the dialog closed.
(defun show (x) (princ "\n") (princ x))
(setq id (load_dialog "acad"))                  ; support/acad.dcl
(show (list "loaded:" (> id 0)))
(new_dialog "acad_info" id)
(setq w (dimx_tile "logo") h (dimy_tile "logo"))
(show (list "logo:" w h))                        ; 50 x 15 characters of 8 x 16 pixels: 400 x 240
(start_image "logo")
(fill_image 0 0 w h -2)
(slide_image 0 0 w h "fyrlogo")                  ; support/fyrlogo.sld through the host's slide reader
(end_image)
(action_tile "accept" "(princ (strcat \"\\npressed \" $key)) (done_dialog 1)")
(show (list "status:" (start_dialog)))          ; *dialog accept* runs the action: status 1
(unload_dialog id)

; A malformed dialog file: the host says what is wrong where (standard error), and no dialog opens.
(setq f (open "bad.dcl" "w"))
(write-line "broken : dialog {" f)
(write-line "  : button { key = \"a\" }" f)     ; no ';' after the value
(write-line "}" f)
(close f)
(show (list "bad file:" (load_dialog "bad")))  ; -1

; the transcript's dialog and image lines (the slide's line up to its rectangle: how many
; vectors it has is the slide's own affair)
(setq f (open "session.txt" "r"))
(while (setq line (read-line f))
  (if (wcmatch line "dialog:*,image:*") (show (substr line 1 40))))
(close f)
(princ)

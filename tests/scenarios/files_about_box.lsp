;; options: --support '{here}/files_about;{here}/../../support' --input {here}/files_about_box.input --transcript transcript.txt
; The about box through the host's dialogs. The first support folder holds a dialog file whose
; logo tile is 100 x 50 pixels; the logo slide comes from the project's support folder. Each
; line of the input presses OK in one about box.
(c:readme)
(c:readme)                                  ; the loaded dialog file serves again
; What the host recorded of the dialogs, from the transcript.
(setq f (open "transcript.txt" "r"))
(while (setq line (read-line f))
  (if (wcmatch line "image:*,dialog:*") (progn (princ line) (terpri))))
(close f)
(princ)

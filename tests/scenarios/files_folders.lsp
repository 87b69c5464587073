;; options: --drive C={tmp}
; Files and folders through zyn3 on a real folder tree: the drive C: is the run's temporary
; folder, which is also the current folder. mkdir, deldir, fren, fcpy, fdel, getcd, fdfiles,
; splpath and KxAddPathTail on every other case are unit tests in tests/lisp_files.
(defun show (label value) (princ label) (princ ": ") (prin1 value) (terpri))

(show "empty drive" (fdfiles "C:\\*.*" 0))        ; the drive's root lists no "." and "..": nil
(show "mkdir chinese" (mkdir "C:\\图库\\"))       ; a folder of a Chinese name
(show "chinese listed" (fdfiles "C:\\*.*" 0))     ; and its name as the search gives it back
(show "fren chinese" (fren "C:\\图库" "C:\\图库2")) ; renamed
(show "deldir chinese" (deldir "C:\\图库2"))
(princ)

;; options: --drive C={tmp}
; Files and folders through zyn3 on a real folder tree: the drive C: is the run's temporary
; folder, which is also the current folder.
(defun show (label value) (princ label) (princ ": ") (prin1 value) (terpri))
(defun put (name text / f) (setq f (open name "w")) (princ text f) (close f))

(show "getcd" (getcd))                            ; the drive's root ends in its backslash
(show "mkdir C:\\X\\" (mkdir "C:\\X\\"))          ; the trailing backslash is dropped: made
(show "mkdir again" (mkdir "C:\\X"))              ; the folder exists: nil
(show "mkdir no parent" (mkdir "C:\\P\\Q"))       ; parents are not made: nil
(put "C:\\X\\A1.dwg" "0123456789")                ; 10 bytes
(put "C:\\X\\b2.DWG" "abc")                        ; 3 bytes
(mkdir "C:\\X\\Sub")
(put "C:\\X\\Sub\\deep.txt" "deep")

; The default n skips folders, "." and ".." among them; entries come by name, case ignored.
(show "files" (fdfiles "C:\\X\\*.*"))
; n = 0 lists everything, "." and ".." first, as the Windows search gives them.
(show "everything" (fdfiles "C:\\X\\*.*" 0))
; n = 4 drops the four-character extension; T adds each size as a real.
(show "sizes" (fdfiles "C:\\X\\*.dwg" 4 T))
(show "no match" (fdfiles "C:\\X\\*.txt"))        ; nothing matches: nil
(show "only a folder" (fdfiles "C:\\X\\Sub"))     ; the one match is a folder, skipped: nil
(show "file as folder" (fdfiles "C:\\X\\A1.dwg\\*.*")) ; a file where a folder is expected: nil

(show "fcpy" (fcpy "C:\\X\\A1.dwg" "C:\\X\\b2.DWG")) ; an existing target is overwritten
(show "after fcpy" (fdfiles "C:\\X\\*.dwg" 0 T))  ; b2.DWG now has A1.dwg's 10 bytes
(show "fcpy missing" (fcpy "C:\\X\\none.dwg" "C:\\X\\c.dwg")) ; no source: nil
(show "fren taken" (fren "C:\\X\\A1.dwg" "C:\\X\\b2.DWG")) ; the new name exists: nil
(show "fren" (fren "C:\\X\\A1.dwg" "C:\\X\\Sub\\A9.dwg")) ; a move into a subfolder
(show "moved" (fdfiles "C:\\X\\Sub\\*.*"))         ; the moved file and the earlier one
(show "fdel folder" (fdel "C:\\X\\Sub"))           ; fdel deletes files only: nil
(show "fdel" (fdel "C:\\X\\b2.DWG"))
(show "deldir" (deldir "C:\\X"))                   ; the whole tree, without asking
(show "gone" (fdfiles "C:\\*.*" 0))                ; nothing is left on the drive
(show "deldir again" (deldir "C:\\X"))             ; nothing to delete: nil
(show "mkdir chinese" (mkdir "C:\\图库\\"))       ; a folder of a Chinese name
(show "chinese listed" (fdfiles "C:\\*.*" 0))     ; and its name as the search gives it back
(show "fren chinese" (fren "C:\\图库" "C:\\图库2")) ; renamed
(show "deldir chinese" (deldir "C:\\图库2"))

(show "splpath" (splpath "C:\\A\\B\\c.dwg"))      ; drive, folder, name, extension
(show "tokens" (splpath "a,b;;c" ",;"))            ; runs of delimiters count as one
(show "tail" (KxAddPathTail "C:\\X"))              ; a backslash added
(show "tail kept" (KxAddPathTail "C:\\X\\"))       ; already there
(show "tail slash" (KxAddPathTail "C:/X/"))        ; only the backslash counts
(princ)

;; options: --drive C={tmp}
; Text record files of 1720-byte records through zyn3, on the drive C: (the run's temporary
; folder): a Chinese file name as the folder search gives it back, and the messages of places
; that cannot hold a record file. Writing, deleting and listing records are unit tests in
; tests/lisp_files/record_files_test.cpp.
(defun show (label value) (princ label) (princ ": ") (prin1 value) (terpri))

; The file is missing: sndtin says so, makes it and writes record 0, one record of 1720 bytes.
(sndtin "C:\\记录.dat" 0 "墙体")
(show "chinese file" (fdfiles "C:\\记*.dat" 0 T))

; Places that cannot hold a record file: each says the file is missing, then that it cannot be made.
(setq f (open "C:\\odd.dat" "w")) (princ "0123456789" f) (close f)
(mkdir "C:\\Folder")
(show "folder" (sndtin "C:\\Folder" 0 "x"))        ; both messages, then nil
(show "file as folder" (sndtin "C:\\odd.dat\\r.dat" 0 "x"))
(princ)

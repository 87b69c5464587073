;; options: --drive C={tmp}
; Text record files of 1720-byte records through zyn3, on the drive C: (the run's temporary folder).
(defun show (label value) (princ label) (princ ": ") (prin1 value) (terpri))
(defun size (name) (cadr (car (fdfiles name -1 T))))

; The file is missing: sndtin says so, makes it and writes record 0.
(show "first" (sndtin "C:\\rec.dat" 0 "r0"))
(show "size" (size "C:\\rec.dat"))                  ; one record
(setq i 1)
(while (< i 150) (sndtin "C:\\rec.dat" i (strcat "r" (itoa i))) (setq i (1+ i)))
(show "150 records" (size "C:\\rec.dat"))          ; 150 x 1720 bytes
(setq listed (sndtout "C:\\rec.dat"))
(show "listed" (length listed))                     ; at most 100 records are listed
(show "first and last listed" (list (car listed) (last listed)))
(show "delete 0" (sndtin "C:\\rec.dat" 0))         ; records remain: T
(show "now first" (car (sndtout "C:\\rec.dat")))   ; record 1 moved up to 0
(show "after delete" (size "C:\\rec.dat"))         ; 149 records
(show "delete 200" (sndtin "C:\\rec.dat" 200))     ; no record has that index: nil
(show "kept" (size "C:\\rec.dat"))                 ; every record kept
(show "real index" (sndtin "C:\\rec.dat" 1.7 "again")) ; truncated to record 1
(show "record 1" (cadr (sndtout "C:\\rec.dat")))

; A file whose length is no whole number of records.
(setq f (open "C:\\odd.dat" "w")) (princ "0123456789" f) (close f)
(show "odd listed" (sndtout "C:\\odd.dat"))        ; no whole record: nil
(show "odd delete" (sndtin "C:\\odd.dat" 0))       ; no record 0: nil
(show "odd kept" (size "C:\\odd.dat"))             ; the 10 bytes stay

; Chinese names and texts go through the code page both ways.
(show "chinese" (sndtin "C:\\记录.dat" 0 "墙体"))
(show "chinese listed" (sndtout "C:\\记录.dat"))
(show "chinese file" (fdfiles "C:\\记*.dat" 0 T))

; Places that cannot hold a record file.
(mkdir "C:\\Folder")
(show "folder" (sndtin "C:\\Folder" 0 "x"))        ; both messages, then nil
(show "file as folder" (sndtin "C:\\odd.dat\\r.dat" 0 "x"))
(show "missing listed" (sndtout "C:\\none.dat"))   ; cannot be opened: nil
(princ)

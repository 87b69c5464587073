;; options: --support "{here}/lib;{here}/../../support"
;;; A room schedule written to a CSV file and read back: a temporary name from
;;; vl-filename-mktemp, open/write-line/close, a row appended with mode "a", read-line until
;;; the end, each line split on commas and its numbers parsed, then the file deleted.
(load "check.lsp")

(defun csv:split (line / pos out)
  (while (setq pos (vl-string-search "," line))
    (setq out (cons (substr line 1 pos) out) line (substr line (+ pos 2)))
  )
  (reverse (cons line out))
)

(defun csv:join (fields / out)
  (setq out (car fields))
  (foreach f (cdr fields) (setq out (strcat out "," f)))
  out
)

;; A room (name width depth) as a line: the area is width times depth, two decimals.
(defun csv:room-line (room)
  (csv:join (list (car room) (rtos (cadr room) 2 2) (rtos (caddr room) 2 2)
                  (rtos (* (cadr room) (caddr room)) 2 2)))
)

(defun csv:write (path rooms / f)
  (if (setq f (open path "w"))
    (progn
      (write-line "name,width,depth,area" f)
      (foreach room rooms (write-line (csv:room-line room) f))
      (close f)
      T
    )
  )
)

;; Every line of the file but the header, as lists of fields.
(defun csv:read (path / f line rows)
  (if (setq f (open path "r"))
    (progn
      (read-line f)                                          ; the header
      (while (setq line (read-line f))
        (setq rows (cons (csv:split line) rows))
      )
      (close f)
      (reverse rows)
    )
  )
)

(setvar "DIMZIN" 0)                                          ; rtos keeps 2 decimals: 3.50, not 3.5
(check-begin "csv-file")

(setq rooms '(("Kitchen" 3.5 4.0) ("Hall" 1.2 5.0) ("Bedroom" 4.0 3.25)))
(setq path (vl-filename-mktemp "rooms" nil ".csv"))
(check-true "a temporary name" (wcmatch (vl-filename-base path) "rooms###"))  ; five characters and a number
(check-equal "its extension" ".csv" (vl-filename-extension path))
(check-equal "not there yet" nil (findfile path))

(check-equal "written" T (csv:write path rooms))
(check-equal "found after writing" path (findfile path))      ; a full path is found as it is
(check-true "not empty" (> (vl-file-size path) 0))

(setq rows (csv:read path))
(check-equal "rows read" 3 (length rows))
(check-equal "first row" '("Kitchen" "3.50" "4.00" "14.00") (car rows))   ; 3.5 * 4
(check-equal "second row" '("Hall" "1.20" "5.00" "6.00") (cadr rows))     ; 1.2 * 5
(check-equal "third row" '("Bedroom" "4.00" "3.25" "13.00") (caddr rows)) ; 4 * 3.25
(check-equal "names" '("Kitchen" "Hall" "Bedroom") (mapcar 'car rows))
;; The areas parsed back and added: 14 + 6 + 13.
(check-equal "total area" 33.0 (apply '+ (mapcar '(lambda (r) (distof (nth 3 r) 2)) rows)))
(check-equal "atof agrees" 3.25 (atof (nth 2 (caddr rows))))

;; Appending a row keeps the others.
(setq f (open path "a"))
(write-line (csv:room-line '("Store" 2.0 1.5)) f)
(close f)
(setq rows (csv:read path))
(check-equal "rows after appending" 4 (length rows))
(check-equal "appended row" '("Store" "2.00" "1.50" "3.00") (last rows))

;; write-char and princ to a file, read back character by character.
(setq f (open path "w"))
(write-char 65 f)
(princ "BC" f)
(write-char 10 f)
(prin1 "q" f)                                                ; prin1 writes the quotes
(close f)
(setq f (open path "r"))
(check-equal "read-char" 65 (read-char f))
(check-equal "rest of the line" "BC" (read-line f))
(check-equal "quoted line" "\"q\"" (read-line f))
(check-equal "end of file" nil (read-line f))
(close f)

(check-equal "deleted" T (vl-file-delete path))
(check-equal "gone" nil (findfile path))
(check-equal "deleting again" nil (vl-file-delete path))     ; nothing left to delete
(check-equal "reading a missing file" nil (open path "r"))
(check-equal "a missing folder" nil (open (strcat path "-folder/x.csv") "w"))
(check-end)
(princ)

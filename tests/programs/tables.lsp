;; options: --support "{here}/lib;{here}/../../support"
;;; Keyed tables two ways. In the drawing: a dictionary of its own under the named object
;;; dictionary, one xrecord a key, read back with dictsearch, walked with dictnext, renamed and
;;; removed. In memory: a hash table of buckets (association lists) keyed by strings.
(load "check.lsp")

;;; ---- a table in the drawing -------------------------------------------------

;; The table's dictionary, made on first use.
(defun dtab:root (name / found)
  (if (setq found (dictsearch (namedobjdict) name))
    (cdr (assoc -1 found))
    (dictadd (namedobjdict) name
             (entmakex '((0 . "DICTIONARY") (100 . "AcDbDictionary"))))
  )
)

;; KEY holds DATA (a list of group pairs): an old entry under the key is replaced.
(defun dtab:put (table key data)
  (if (dictsearch table key) (dictremove table key))
  (dictadd table key (entmakex (append '((0 . "XRECORD") (100 . "AcDbXrecord")) data)))
)

;; The data under KEY: the xrecord's groups after its subclass marker, or nil.
(defun dtab:get (table key / ed)
  (if (setq ed (dictsearch table key))
    (cdr (member '(100 . "AcDbXrecord") ed))
  )
)

;; The keys: the dictionary's own data lists each as (3 . key) before its (350 . entry).
(defun dtab:keys (table)
  (mapcar 'cdr (vl-remove-if-not '(lambda (g) (= (car g) 3)) (entget table)))
)

;; The number of entries, counted by walking them with dictnext.
(defun dtab:count (table / n)
  (setq n 0)
  (if (dictnext table T)
    (progn (setq n 1) (while (dictnext table) (setq n (1+ n))))
  )
  n
)

;;; ---- a hash table in memory -------------------------------------------------

;; (size bucket bucket ...): a string's bucket is the sum of its character codes modulo size.
(defun htab:new (size / out)
  (repeat size (setq out (cons nil out)))
  (cons size out)
)
(defun htab:index (h key)
  (rem (apply '+ (vl-string->list key)) (car h))
)
(defun htab:bucket (h key) (nth (htab:index h key) (cdr h)))

;; A new table with KEY bound to VALUE; the other buckets are shared with the old one.
(defun htab:put (h key value / i n)
  (setq i (htab:index h key) n -1)
  (cons (car h)
        (mapcar '(lambda (bucket)
                   (setq n (1+ n))
                   (if (= n i)
                     (cons (cons key value)
                           (vl-remove-if '(lambda (pair) (= (car pair) key)) bucket))
                     bucket))
                (cdr h)))
)
(defun htab:get (h key) (cdr (assoc key (htab:bucket h key))))
(defun htab:count (h) (apply '+ (mapcar 'length (cdr h))))

;;; ---- tests ------------------------------------------------------------------

(check-begin "tables")

(setq rooms (dtab:root "ZYN_ROOMS"))
(check-equal "the dictionary" "DICTIONARY" (cdr (assoc 0 (entget rooms))))
(check-equal "made once" rooms (dtab:root "ZYN_ROOMS"))      ; found the second time, not made again
(dtab:put rooms "K1" '((1 . "Kitchen") (40 . 14.0) (70 . 1)))
(dtab:put rooms "H1" '((1 . "Hall") (40 . 6.0) (70 . 0)))
(dtab:put rooms "B1" '((1 . "Bedroom") (40 . 13.0) (70 . 2)))
(check-equal "get" '((1 . "Hall") (40 . 6.0) (70 . 0)) (dtab:get rooms "H1"))
(check-equal "get a missing key" nil (dtab:get rooms "Z9"))
(check-equal "keys are not case sensitive" "Kitchen" (cdr (assoc 1 (dtab:get rooms "k1"))))
(check-equal "keys walked" '("B1" "H1" "K1") (vl-sort (dtab:keys rooms) '<))
(check-equal "dictnext from the start" "XRECORD" (cdr (assoc 0 (dictnext rooms T))))

;; Replacing a key: the new data, and still three entries.
(dtab:put rooms "H1" '((1 . "Hall") (40 . 7.5) (70 . 0)))
(check-equal "replaced" 7.5 (cdr (assoc 40 (dtab:get rooms "H1"))))
(check-equal "still three" 3 (dtab:count rooms))
(check-equal "dictadd refuses a key in use" nil
             (dictadd rooms "K1" (entmakex '((0 . "XRECORD") (100 . "AcDbXrecord") (1 . "dup")))))

;; The areas of the rooms: 14 + 7.5 + 13.
(check-equal "total area" 34.5
             (apply '+ (mapcar '(lambda (k) (cdr (assoc 40 (dtab:get rooms k)))) (dtab:keys rooms))))

(check-equal "renamed" "S1" (dictrename rooms "B1" "S1"))
(check-equal "old name gone" nil (dtab:get rooms "B1"))
(check-equal "new name has the data" "Bedroom" (cdr (assoc 1 (dtab:get rooms "S1"))))
(setq removed (dictremove rooms "K1"))
(check-equal "removed" '("H1" "S1") (vl-sort (dtab:keys rooms) '<))
(check-equal "two left" 2 (dtab:count rooms))
(check-equal "the removed xrecord stays" "Kitchen" (cdr (assoc 1 (entget removed))))

;; The hash table: 7 buckets. "ab" is 97+98 = 195, 195 mod 7 = 6; "ba" has the same codes and
;; lands in the same bucket.
(setq h (htab:new 7))
(check-equal "empty" 0 (htab:count h))
(check-equal "index" 6 (htab:index h "ab"))
(setq h (htab:put h "ab" 1))
(setq h (htab:put h "ba" 2))
(setq h (htab:put h "door" 3))                               ; 100+111+111+114 = 436, mod 7 = 2
(check-equal "collision kept apart" '(1 2) (list (htab:get h "ab") (htab:get h "ba")))
(check-equal "door's bucket" '(("door" . 3)) (nth 2 (cdr h)))
(check-equal "count" 3 (htab:count h))
(setq h (htab:put h "ab" 10))
(check-equal "rebound" 10 (htab:get h "ab"))
(check-equal "count after rebinding" 3 (htab:count h))
(check-equal "missing" nil (htab:get h "window"))
(check-equal "the shared bucket" '(("ab" . 10) ("ba" . 2)) (nth 6 (cdr h)))
(check-end)
(princ)

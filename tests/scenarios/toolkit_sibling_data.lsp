;; options: --support "{program};{program}/../support"
;; Extended data, records, hyperlinks, blocks and groups through the toolkit, called from
;; another module's LISP functions (zyn3_sibling) and its command TKBLOCK.
(arxload "zyn3_sibling")
(setvar "cmdecho" 0)
(defun line (a b) (entmake (list '(0 . "LINE") (cons 10 a) (cons 11 b))) (entlast))
(setq a (line '(0 0) '(1 0)) b (line '(0 1) '(1 1)) c (line '(0 2) '(1 2)))
;; --- xdata ---
;; Append on an entity without the application's data stores what SetXData stores.
(print (tk_appendxdata a "TKAPP" "one" 2.5))
(print (tk_setxdata b "TKAPP" "one" 2.5))
(print (equal (tk_getxdata a "TKAPP") (tk_getxdata b "TKAPP")))
(print (tk_getxdata a "TKAPP"))
;; Two appends of one item each: the name node, then both items in call order.
(print (tk_appendxdata c "TKAPP" "first"))
(print (tk_appendxdata c "TKAPP" 7))
(print (tk_getxdata c "TKAPP"))
;; A second application's data is left alone by the first's writes.
(print (tk_setxdata c "OTHER" "kept"))
(print (tk_appendxdata c "TKAPP" "third"))
(print (tk_getxdata c "OTHER"))
(print (tk_getxdata c "TKAPP"))
;; SetXData replaces the application's items.
(print (tk_setxdata c "TKAPP" "only"))
(print (tk_getxdata c "TKAPP"))
;; No data of an application: nil.
(print (tk_getxdata a "NONE"))
;; --- records in the extension dictionary ---
(print (tk_getxrecord a "REC"))     ; no dictionary yet: nil
(print (tk_setxrecord a "REC" "text" 1.5 3))
(print (tk_getxrecord a "REC"))
;; The same key again with another chain: the second is what is read.
(print (tk_setxrecord a "REC" "second"))
(print (tk_getxrecord a "REC"))
;; A second key in the same dictionary; the first stays.
(print (tk_setxrecord a "REC2" 9))
(print (tk_getxrecord a "REC2"))
(print (tk_getxrecord a "REC"))
(print (tk_getxrecord a "MISSING"))  ; key not in the dictionary: nil
;; --- hyperlinks ---
(print (tk_sethyperlink b "" "" ""))   ; all three empty: refused
(print (tk_gethyperlink b 0))          ; and nothing was made
(print (tk_appendhyperlink b "http://a" "sa" "da"))
(print (tk_appendhyperlink b "http://b" "" "db"))
(print (tk_appendhyperlink b "http://c" "sc" ""))
(print (list (tk_gethyperlink b 0) (tk_gethyperlink b 1) (tk_gethyperlink b 2)))
(print (tk_gethyperlink b 3))          ; past the end
(print (tk_gethyperlink b -1))         ; before the start
(print (tk_sethyperlink b "http://only" "loc" "desc"))   ; three links become one
(print (list (tk_gethyperlink b 0) (tk_gethyperlink b 1)))
(print (tk_sethyperlink b "" "" ""))   ; refused: the one link stays
(print (tk_gethyperlink b 0))
(print (tk_removehyperlink b))
(print (tk_gethyperlink b 0))
;; The xdata of TKAPP is untouched by the hyperlinks' PE_URL data.
(print (tk_getxdata b "TKAPP"))
;; --- groups ---
(setq s (ssadd a (ssadd b (ssadd c))))
(print (tk_mkgroup "TRIO" s))
(setq g (dictsearch (namedobjdict) "ACAD_GROUP"))
(setq trio (dictsearch (cdr (assoc -1 g)) "TRIO"))
(print (cdr (assoc 300 trio)))                                   ; the name as description
(print (equal (mapcar 'cdr (vl-remove-if-not '(lambda (p) (= (car p) 340)) trio)) (list c b a)))
(print (tk_mkgroup "TRIO" (ssadd a)))  ; the dictionary's setAt replaces a group of the name
(print (length (vl-remove-if-not '(lambda (p) (= (car p) 340)) (dictsearch (cdr (assoc -1 g)) "TRIO"))))
(print (tk_mkgroup "EMPTY" nil))       ; the null set: an empty group
(print (length (vl-remove-if-not '(lambda (p) (= (car p) 340)) (dictsearch (cdr (assoc -1 g)) "EMPTY"))))
(print (tk_mkgroup "*U" (ssadd a)))    ; anonymous: *A1
(print (cdr (assoc 300 (dictsearch (cdr (assoc -1 g)) "*A1"))))
;; --- blocks ---
(print (tk_makeblock "TRIO" '(5 5) nil nil s))   ; definition only: the drawing looks the same
(print (sslength (ssget "X")))
(print (cdr (assoc 10 (tblsearch "BLOCK" "TRIO"))))
(print (tk_makeblock "TRIO" '(0 0) T T s))     ; the name is taken: nothing changes
(print (sslength s))
(print (sslength (ssget "X")))
(print (tk_insertblock "NOSUCH" '(0 0) 1 1 1 0))
(print (tk_insertblock "TRIO" '(10 0) 2 3 1 0.5))
(setq r (entget (entlast)))
(print (list (cdr (assoc 0 r)) (cdr (assoc 2 r)) (cdr (assoc 10 r)) (cdr (assoc 41 r)) (cdr (assoc 42 r)) (cdr (assoc 50 r))))
;; An anonymous block of two lines: one reference at the base point, the lines erased.
(setq p (line '(20 0) '(21 0)) q (line '(20 1) '(21 1)))
(print (tk_makeblock "*U" '(20 0) T T (ssadd p (ssadd q))))
(setq r (entget (entlast)))
(print (list (cdr (assoc 0 r)) (wcmatch (cdr (assoc 2 r)) "`*U*") (cdr (assoc 10 r)) (cdr (assoc 41 r)) (cdr (assoc 50 r))))
(print (list (entget p) (entget q)))
;; --- TKBLOCK: every entity into one block; one U takes all of it back ---
(setq before (sslength (ssget "X")))
(command "tkblock")
(print (sslength (ssget "X")))
(print (cdr (assoc 0 (entget (ssname (ssget "X") 0)))))
(command "u")
(print (= (sslength (ssget "X")) before))
(print (cdr (assoc 0 (entget a))))

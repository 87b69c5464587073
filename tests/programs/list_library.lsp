;; options: --support "{here}/lib;{here}/../../support"
;;; A list utility library and its own tests: association-list helpers, flatten,
;;; remove-duplicates, positions, sublists, and sorting through vl-sort.
(load "check.lsp")

;;; ---- the library ----------------------------------------------------------

;; The value under KEY in an association list, or DEFAULT when the key is absent.
(defun lst:get (key alist default / pair)
  (if (setq pair (assoc key alist)) (cdr pair) default)
)

;; The list with KEY set to VALUE: the pair is replaced where it is, or added at the end.
(defun lst:put (key value alist)
  (if (assoc key alist)
    (subst (cons key value) (assoc key alist) alist)
    (append alist (list (cons key value)))
  )
)

;; The list without any pair under KEY.
(defun lst:drop (key alist)
  (vl-remove-if '(lambda (pair) (equal (car pair) key)) alist)
)

(defun lst:keys (alist) (mapcar 'car alist))
(defun lst:values (alist) (mapcar 'cdr alist))

;; Every atom of a nested list, left to right; nil elements are empty lists and vanish.
(defun lst:flatten (l)
  (cond
    ((null l) nil)
    ((atom l) (list l))
    (T (append (lst:flatten (car l)) (lst:flatten (cdr l))))
  )
)

;; The first occurrence of each element kept, in order.
(defun lst:unique (l / out)
  (foreach x l
    (if (not (member x out)) (setq out (cons x out)))
  )
  (reverse out)
)

;; The zero-based position of X, or nil; written by hand to compare with vl-position.
(defun lst:position (x l / i found)
  (setq i 0)
  (while (and l (not found))
    (if (equal x (car l)) (setq found i) (setq i (1+ i) l (cdr l)))
  )
  found
)

;; COUNT elements from the zero-based START; nil COUNT means to the end.
(defun lst:sublist (l start count / out)
  (repeat start (setq l (cdr l)))
  (if (null count) (setq count (length l)))
  (while (and l (> count 0))
    (setq out (cons (car l) out) l (cdr l) count (1- count))
  )
  (reverse out)
)

;; The list in chunks of N.
(defun lst:chunk (l n / out)
  (while l
    (setq out (cons (lst:sublist l 0 n) out))
    (repeat n (setq l (cdr l)))
  )
  (reverse out)
)

(defun lst:sum (l) (apply '+ l))
(defun lst:zip (a b) (mapcar 'cons a b))
(defun lst:range (from to / out)
  (while (<= from to) (setq out (cons to out) to (1- to)))
  out
)
(defun lst:count-if (pred l)
  (length (vl-remove-if-not pred l))
)
;; Elements sorted on a key the function KEYFN computes, smallest first.
(defun lst:sort-by (keyfn l)
  (vl-sort l '(lambda (a b) (< (apply keyfn (list a)) (apply keyfn (list b)))))
)
(defun lst:insert-at (x i l)
  (append (lst:sublist l 0 i) (list x) (lst:sublist l i nil))
)

;;; ---- its tests ------------------------------------------------------------

(check-begin "list-library")

(setq rooms '(("kitchen" . 12.5) ("hall" . 6.0) ("bedroom" . 14.0)))
(check-equal "get present" 6.0 (lst:get "hall" rooms 0.0))
(check-equal "get absent" 0.0 (lst:get "attic" rooms 0.0))            ; the default comes back
(check-equal "put replaces in place"
             '(("kitchen" . 12.5) ("hall" . 7.5) ("bedroom" . 14.0))
             (lst:put "hall" 7.5 rooms))
(check-equal "put adds at the end"
             '(("kitchen" . 12.5) ("hall" . 6.0) ("bedroom" . 14.0) ("bath" . 4.0))
             (lst:put "bath" 4.0 rooms))
(check-equal "drop" '(("kitchen" . 12.5) ("bedroom" . 14.0)) (lst:drop "hall" rooms))
(check-equal "keys" '("kitchen" "hall" "bedroom") (lst:keys rooms))
(check-equal "values" '(12.5 6.0 14.0) (lst:values rooms))
(check-equal "sum of values" 32.5 (lst:sum (lst:values rooms)))        ; 12.5 + 6 + 14

(check-equal "flatten" '(1 2 3 4 5 6) (lst:flatten '(1 (2 (3 4)) ((5)) 6)))
(check-equal "flatten drops nil" '(a b) (lst:flatten '(a nil (nil b))))
(check-equal "flatten of an atom" '(7) (lst:flatten 7))
;; A dotted pair's cdr is an atom and becomes an element of its own.
(check-equal "flatten a dotted pair" '(1 2) (lst:flatten '(1 . 2)))

(check-equal "unique" '(3 1 2) (lst:unique '(3 1 3 2 1 2)))
(check-equal "unique strings" '("a" "b") (lst:unique '("a" "b" "a")))  ; member compares with equal
(check-equal "unique of nil" nil (lst:unique nil))

(check-equal "position" 2 (lst:position 'c '(a b c d)))
(check-equal "position absent" nil (lst:position 'z '(a b c d)))
(check-equal "position agrees with vl-position" (vl-position 'd '(a b c d)) (lst:position 'd '(a b c d)))

(check-equal "sublist middle" '(b c) (lst:sublist '(a b c d e) 1 2))
(check-equal "sublist to the end" '(d e) (lst:sublist '(a b c d e) 3 nil))
(check-equal "sublist past the end" '(e) (lst:sublist '(a b c d e) 4 10))
(check-equal "chunk" '((1 2) (3 4) (5)) (lst:chunk '(1 2 3 4 5) 2))

(check-equal "zip" '((a . 1) (b . 2)) (lst:zip '(a b c) '(1 2)))      ; mapcar stops at the shorter
(check-equal "range" '(1 2 3 4 5) (lst:range 1 5))
(check-equal "count-if" 2 (lst:count-if 'minusp '(1 -2 3 -4 0)))
(check-equal "insert-at" '(a x b c) (lst:insert-at 'x 1 '(a b c)))

(check-equal "sort by area"
             '(("hall" . 6.0) ("kitchen" . 12.5) ("bedroom" . 14.0))
             (lst:sort-by 'cdr rooms))
;; < orders strings by their characters.
(check-equal "vl-sort strings" '("bedroom" "hall" "kitchen") (vl-sort (lst:keys rooms) '<))
(check-equal "vl-sort-i" '(1 0 2) (vl-sort-i (lst:values rooms) '(lambda (a b) (< a b))))
(check-equal "apply with lambda" 14 (apply '(lambda (x y z) (+ x (* y z))) '(2 3 4)))  ; 2 + 3*4
(check-equal "mapcar over two lists" '(5 7 9) (mapcar '+ '(1 2 3) '(4 5 6)))
(check-equal "vl-every" T (vl-every 'numberp '(1 2.0 3)))
(check-equal "vl-some" 'b (vl-some '(lambda (x) (if (= (type x) 'SYM) x)) '(1 "a" b 2)))
(check-equal "vl-member-if" '(-2 3) (vl-member-if 'minusp '(1 -2 3)))
(check-equal "vl-list*" '(1 2 3 4) (vl-list* 1 2 '(3 4)))

;; A few values printed as well, to see the library at work.
(princ "\nflat: ") (prin1 (lst:flatten '((a (b)) c)))                 ; (A B C)
(princ "\nsorted names: ") (prin1 (mapcar 'car (lst:sort-by 'cdr rooms))) ; hall 6 < kitchen 12.5 < bedroom 14
(check-end)
(princ)

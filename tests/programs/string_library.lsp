;; options: --support "{here}/lib;{here}/../../support"
;;; A string library and its tests: split and join on a delimiter, trimming and padding,
;;; replacing every occurrence, case, number and angle formatting, wildcard matching.
(load "check.lsp")

;;; ---- the library ----------------------------------------------------------

;; The pieces of S between occurrences of DELIM; empty pieces are kept, so that
;; (str:join (str:split s d) d) gives S back.
(defun str:split (s delim / pos out step)
  (setq step (strlen delim))
  (while (setq pos (vl-string-search delim s))
    (setq out (cons (substr s 1 pos) out)
          s   (substr s (+ pos step 1)))
  )
  (reverse (cons s out))
)

(defun str:join (parts delim / out)
  (if parts
    (progn
      (setq out (car parts))
      (foreach p (cdr parts) (setq out (strcat out delim p)))
      out
    )
    ""
  )
)

(defun str:trim (s) (vl-string-trim " \t\n" s))

(defun str:repeat (s n / out)
  (setq out "")
  (repeat n (setq out (strcat out s)))
  out
)

;; S padded on the left (or right) with CH to WIDTH characters; longer strings stay as they are.
(defun str:pad-left (s width ch)
  (if (< (strlen s) width) (strcat (str:repeat ch (- width (strlen s))) s) s)
)
(defun str:pad-right (s width ch)
  (if (< (strlen s) width) (strcat s (str:repeat ch (- width (strlen s)))) s)
)

;; Every occurrence of OLD replaced by NEW; the search goes on after each replacement, so a
;; NEW that contains OLD is not replaced again.
(defun str:replace (s old new / pos start)
  (setq start 0)
  (while (setq pos (vl-string-search old s start))
    (setq s     (vl-string-subst new old s pos)
          start (+ pos (strlen new)))
  )
  s
)

(defun str:starts-with (s prefix)
  (= (substr s 1 (strlen prefix)) prefix)
)

;; Words capitalised: the first letter upper case, the rest lower.
(defun str:capitalise (s)
  (str:join
    (mapcar '(lambda (w)
               (if (= w "") w (strcat (strcase (substr w 1 1)) (strcase (substr w 2) T))))
            (str:split s " "))
    " ")
)

;; A length in metres with two decimals and its unit.
(defun str:metres (x) (strcat (rtos x 2 2) " m"))

;; The number in S, or nil when S is no number.
(defun str:number (s) (distof (str:trim s) 2))

;;; ---- its tests ------------------------------------------------------------

(check-begin "string-library")
;; Trailing zeros are kept by rtos when DIMZIN is 0; the tests below rely on that rule.
(setvar "DIMZIN" 0)

(check-equal "split" '("a" "b" "" "c") (str:split "a,b,,c" ","))        ; the empty piece stays
(check-equal "split without delimiter" '("abc") (str:split "abc" ","))
(check-equal "split on a long delimiter" '("x" "y" "z") (str:split "x::y::z" "::"))
(check-equal "split at the ends" '("" "a" "") (str:split ",a," ","))
(check-equal "join" "a, b, c" (str:join '("a" "b" "c") ", "))
(check-equal "join of nothing" "" (str:join nil ","))
(check-equal "split then join" "1;2;;3" (str:join (str:split "1;2;;3" ";") ";"))

(check-equal "trim" "wall" (str:trim "  \twall \n"))
(check-equal "left trim" "ab  " (vl-string-left-trim " " "  ab  "))
(check-equal "right trim" "  ab" (vl-string-right-trim " " "  ab  "))
(check-equal "pad left" "007" (str:pad-left "7" 3 "0"))
(check-equal "pad right" "ab.." (str:pad-right "ab" 4 "."))
(check-equal "no pad when long" "abcdef" (str:pad-left "abcdef" 3 " "))

(check-equal "replace all" "a-b-c" (str:replace "a b c" " " "-"))
(check-equal "replace with a longer" "aXXbXX" (str:replace "a.b." "." "XX"))
(check-equal "replace keeps new" "xaax" (str:replace "xax" "a" "aa"))    ; aa is not replaced again
(check-equal "vl-string-subst only the first" "1-2 3" (vl-string-subst "-" " " "1 2 3"))
(check-equal "translate" "a_b_c" (vl-string-translate " " "_" "a b c"))

(check-equal "upper" "FLOOR PLAN" (strcase "Floor plan"))
(check-equal "lower" "floor plan" (strcase "Floor PLAN" T))
(check-equal "capitalise" "Living Room" (str:capitalise "lIVING rOOM"))
(check-equal "starts-with" T (str:starts-with "WALL-EXT" "WALL"))
(check-equal "starts-with not" nil (str:starts-with "WA" "WALL"))

(check-equal "search" 4 (vl-string-search "-" "WALL-EXT"))              ; zero-based
(check-equal "search from" 7 (vl-string-search "a" "banana and" 6))     ; b0 a1 n2 a3 n4 a5, the space 6, a7
(check-equal "position of a code" 1 (vl-string-position (ascii "a") "banana" nil))
(check-equal "position from the end" 5 (vl-string-position (ascii "a") "banana" nil T))
(check-equal "mismatch" 5 (vl-string-mismatch "WALL-EXT" "WALL-INT"))  ; "WALL-" agrees, E and I differ
(check-equal "elt" 66 (vl-string-elt "ABC" 1))
(check-equal "string to list" '(65 66) (vl-string->list "AB"))
(check-equal "list to string" "hi" (vl-list->string '(104 105)))

(check-equal "rtos decimal" "3.14" (rtos pi 2 2))
(check-equal "rtos keeps zeros" "2.500" (rtos 2.5 2 3))                 ; DIMZIN 0
(check-equal "rtos rounds" "2.35" (rtos 2.346 2 2))
(check-equal "rtos scientific" "1.50E+03" (rtos 1500.0 1 2))
(check-equal "rtos engineering" "1'-6.50\"" (rtos 18.5 3 2))             ; 18.5 in = 1 ft 6.5 in
(check-equal "rtos architectural" "1'-6 1/2\"" (rtos 18.5 4 2))         ; precision 2: quarters, 2/4 shown as 1/2
(check-equal "rtos fractional" "3 3/4" (rtos 3.75 5 2))
(check-equal "metres" "4.20 m" (str:metres 4.2))
(check-equal "distof" 12.5 (distof "12.5" 2))
(check-equal "distof feet" 18.5 (distof "1'6.5\"" 3))                   ; 12 + 6.5 inches
(check-equal "number" 3.25 (str:number " 3.25 "))
(check-equal "no number" nil (str:number "three"))
(check-equal "angtos degrees" "45" (angtos (/ pi 4) 0 0))
(check-equal "angtos degrees decimals" "180.00" (angtos pi 0 2))
(check-equal "angtos dms" "28d38'52\"" (angtos 0.5 1 4))                ; 28.64789 deg = 28 deg 38.873 min = 38 min 52.4 s
(check-equal "angtos grads" "200g" (angtos pi 2 0))
(check-equal "angtos radians" "3.1416r" (angtos pi 3 4))
(check-equal "angtos surveyor" "N 45d E" (angtos (/ pi 4) 4 0))         ; 45 deg from east toward north
(check-equal "itoa" "-42" (itoa -42))
(check-equal "atoi stops at a letter" 12 (atoi "12ab"))

(check-equal "wcmatch star" T (wcmatch "WALL-EXT" "WALL*"))
(check-equal "wcmatch digit" T (wcmatch "DOOR7" "DOOR#"))
(check-equal "wcmatch digit fails on a letter" nil (wcmatch "DOORS" "DOOR#"))
(check-equal "wcmatch alternatives" T (wcmatch "WIN" "DOOR,WIN*"))
(check-equal "wcmatch not" T (wcmatch "WALL" "~*DOOR*"))
(check-equal "wcmatch class" T (wcmatch "B2" "[A-C]#"))
(check-equal "wcmatch case" nil (wcmatch "wall" "WALL"))                ; wcmatch compares case
(check-equal "wcmatch escape" T (wcmatch "A,B" "A`,B"))                 ; a quoted comma is a character

(check-end)
(princ)

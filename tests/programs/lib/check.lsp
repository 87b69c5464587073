;;; check.lsp -- a small test framework for AutoLISP programs.
;;;
;;; (check-begin "name")              start a suite: the counters go back to zero
;;; (check-equal label expected got)  passes when (equal expected got 1e-9)
;;; (check-true label value)          passes when value is not nil
;;; (check-error label fn args)       passes when (apply fn args) raises an error;
;;;                                   the message is returned so a caller can check it too
;;; (check-end)                       prints "name: P passed, F failed" and returns F
;;;
;;; Failures print one line each, "FAIL label: expected X, got Y", so that a program's
;;; expected output shows nothing but the report line when everything is right.

(setq *check-name* "unnamed" *check-passed* 0 *check-failed* 0)

(defun check-begin (name)
  (setq *check-name* name *check-passed* 0 *check-failed* 0)
  name
)

(defun check--pass ()
  (setq *check-passed* (1+ *check-passed*))
  T
)

(defun check--fail (label expected got)
  (setq *check-failed* (1+ *check-failed*))
  (princ (strcat "\nFAIL " label ": expected " (vl-prin1-to-string expected)
                 ", got " (vl-prin1-to-string got)))
  nil
)

;; The body of a test may itself fail; a failing call counts as a failed check instead of
;; ending the whole suite.
(defun check--value (thunk / result)
  (setq result (vl-catch-all-apply thunk nil))
  (if (vl-catch-all-error-p result)
    (list 'error (vl-catch-all-error-message result))
    (list 'value result)
  )
)

(defun check-equal (label expected got)
  (if (equal expected got 1e-9)
    (check--pass)
    (check--fail label expected got)
  )
)

(defun check-true (label value)
  (if value
    (check--pass)
    (check--fail label 'T value)
  )
)

(defun check-error (label fn args / result)
  (setq result (vl-catch-all-apply fn args))
  (if (vl-catch-all-error-p result)
    (progn (check--pass) (vl-catch-all-error-message result))
    (progn (check--fail label "an error" result) nil)
  )
)

;; Runs (fn) under vl-catch-all-apply and compares its value: an error inside fn is a
;; failure with the error's message as what was got.
(defun check-call (label expected fn / outcome)
  (setq outcome (check--value fn))
  (if (eq (car outcome) 'error)
    (check--fail label expected (strcat "error: " (cadr outcome)))
    (check-equal label expected (cadr outcome))
  )
)

(defun check-end ()
  (princ (strcat "\n" *check-name* ": " (itoa *check-passed*) " passed, "
                 (itoa *check-failed*) " failed"))
  *check-failed*
)

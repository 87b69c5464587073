;; options: --support "{here}/lib;{here}/../../support"
;;; The test framework the other programs load (lib/check.lsp), tried on checks that pass and
;;; on checks that fail on purpose: each failure prints one line and is counted, an error
;;; inside a check is caught by vl-catch-all-apply instead of ending the program, and the
;;; report line gives both counts.
(load "check.lsp")

(check-begin "framework")
(check-equal "passes" 2 (+ 1 1))
(check-equal "fails" 3 (+ 1 1))                       ; FAIL fails: expected 3, got 2
(check-true "true" (member 2 '(1 2)))
(check-true "false" nil)                              ; FAIL false: expected T, got nil
(setq divide-message (check-error "divide" '/ '(1 0)))  ; passes: dividing by zero is an error
(check-error "no error" '+ '(1 2))                    ; FAIL: 3 came back instead of an error
(check-call "call ok" 6 '(lambda () (* 2 3)))
(check-call "call raises" 1 '(lambda () (car 5)))     ; FAIL: car of a number, caught and shown
(check-equal "fuzz" 0.1 (- 0.3 0.2))                  ; equal within 1e-9, not bit for bit
(check-equal "strings" "a" "A")                       ; FAIL: equal compares case
(setq failures (check-end))                           ; 5 passed (passes, true, divide, call ok, fuzz), 5 failed

;; The framework checked by itself, after the suite above.
(setq first-passed *check-passed*)
(check-begin "framework-self")
(check-equal "failures returned" 5 failures)
(check-equal "passes counted" 5 first-passed)
(check-equal "begin resets" 0 *check-failed*)         ; nothing has failed in this suite yet
(check-equal "error message" "divide by zero" divide-message)
(check-equal "caught message" "bad argument type: consp 5"
             (vl-catch-all-error-message (vl-catch-all-apply 'car '(5))))
(check-true "error object" (vl-catch-all-error-p (vl-catch-all-apply 'nth '(nil))))
(check-equal "no error object" nil (vl-catch-all-error-p (vl-catch-all-apply 'nth '(0 (a)))))
(check-equal "value through catch-all" 'a (vl-catch-all-apply 'nth '(0 (a))))
;; exit inside a caught call is an error like any other, with the host's own message.
(check-equal "exit caught" "quit / exit abort"
             (vl-catch-all-error-message (vl-catch-all-apply '(lambda () (exit)) nil)))
(check-end)
(princ)

;; options: --support "{here}/lib;{here}/../../support"
;;; Code of the kind found in many libraries: functions that list an argument among their locals
;;; too (the argument is kept), helpers that see their caller's locals (names are bound
;;; dynamically), and settings saved and restored by naming system variables with symbols.
(load "check.lsp")

;; PT is both the argument and a local: it keeps the point it was given.
(defun lib:offset-point (pt dx / pt result)
  (setq result (list (+ (car pt) dx) (cadr pt)))
  result
)

;; A local that is also an argument may be changed in the body; the caller's variable is not.
(defun lib:clamp (x lo hi / x)
  (setq x (max lo (min hi x)))
  x
)

;; Helpers see the variables of whoever called them, not the global ones.
(defun lib:scaled (v) (* v scale))
(defun lib:scale-all (values scale / )
  (mapcar 'lib:scaled values)
)

;; The settings of a command saved and restored by symbol, as (symbol . value) pairs.
(defun lib:save-vars (names) (mapcar '(lambda (n) (cons n (getvar n))) names))
(defun lib:restore-vars (saved) (foreach pair saved (setvar (car pair) (cdr pair))))

(check-begin "bindings")

(setq pt '(100 100) x 7 scale 1000)
(check-equal "argument kept" '(3 2) (lib:offset-point '(1 2) 2))
(check-equal "global after the call" '(100 100) pt)          ; the binding ends with the call
(check-equal "clamped" 5 (lib:clamp 9 0 5))
(check-equal "inside the range" 3 (lib:clamp 3 0 5))
(check-equal "caller's x untouched" 7 x)
(check-equal "lambda with the same rule" 4 ((lambda (n / n) (* n n)) 2))
(check-equal "the other local is nil" '(2 nil) ((lambda (a / b a) (list a b)) 2))
(check-equal "helper sees the caller's scale" '(2 4) (lib:scale-all '(1 2) 2))
(check-equal "global scale back" 1000 scale)
(check-equal "helper alone sees the global" 3000 (lib:scaled 3))
(check-equal "still a required argument" "too few arguments"
             (vl-catch-all-error-message (vl-catch-all-apply 'lib:clamp '(1 2))))

;; An error inside a function still ends its bindings: X is 7 again afterwards.
(defun lib:fails (x / y) (setq y (/ x 0)))
(vl-catch-all-apply 'lib:fails '(1))
(check-equal "bindings undone after an error" 7 x)
(check-equal "local y never leaked" nil (boundp 'y))

;; getvar and setvar take a symbol as they take a string.
(setvar 'OSMODE 33)
(check-equal "setvar by symbol" 33 (getvar "OSMODE"))
(check-equal "getvar by lower-case symbol" 33 (getvar 'osmode))
(setvar "CMDECHO" 1)
(setq saved (lib:save-vars '(CMDECHO OSMODE ORTHOMODE)))
(check-equal "saved pairs" '((CMDECHO . 1) (OSMODE . 33) (ORTHOMODE . 0)) saved)
(mapcar 'setvar '(CMDECHO OSMODE ORTHOMODE) '(0 0 1))       ; setvar through mapcar, by symbol
(check-equal "changed" '(0 0 1) (mapcar 'getvar '(CMDECHO OSMODE ORTHOMODE)))
(lib:restore-vars saved)
(check-equal "restored" '(1 33 0) (mapcar 'getvar '(CMDECHO OSMODE ORTHOMODE)))
(check-equal "unknown by symbol" nil (getvar 'NOSUCHVARIABLE))
(check-equal "setvar by symbol returns the value" 5 (setvar 'OSMODE 5))
(check-equal "a read-only variable refuses" T
             (vl-catch-all-error-p (vl-catch-all-apply 'setvar '(DWGNAME "x.dwg"))))
(check-end)
(princ)

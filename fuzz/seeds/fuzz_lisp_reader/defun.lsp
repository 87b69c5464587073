(defun f (x / y) (setq y (* x 2.5)) (princ "a\nb\"c"))

(setq wall "墙体\n\墙" 门窗 (quote 标注) '(a . 墙))
;| 注释 |; (defun 函数 (x / y) (strcat "门" x))
(list 1 "𝄞" "\101体")
(setq broken (list "未完

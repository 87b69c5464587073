; load reads a LISP file as UTF-8 when the whole file is valid UTF-8, and otherwise in the system
; code page (GBK by default). Both files are made here; their sizes show which encoding they hold.
; The line (setq wall "墙体") has 14 one-byte characters and 2 Chinese ones, plus its line end.
(setq f (open "gbk.lsp" "w" "GBK"))
(write-line "(setq wall \"墙体\")" f)
(close f)
(princ (vl-file-copy "gbk.lsp" "gbk-copy.lsp")) ; 14 + 2 * 2 + 1 = 19 bytes: GBK
(load "gbk")
(princ (strcat "\n" wall " " (itoa (strlen wall)))) ; the two characters came back
(setq f (open "utf8.lsp" "w"))
(write-line "(setq door \"门窗\")" f)
(close f)
(princ (strcat "\n" (itoa (vl-file-copy "utf8.lsp" "utf8-copy.lsp")))) ; 14 + 2 * 3 + 1 = 21 bytes: UTF-8
(load "utf8")
(princ (strcat "\n" door " " (itoa (strlen door))))
; A UTF-8 file that begins with a byte-order mark loads the same way.
(setq f (open "sig.lsp" "w" "utf8-sig"))
(write-line "(setq sig \"标注\")" f)
(close f)
(princ (strcat "\n" (itoa (vl-file-copy "sig.lsp" "sig-copy.lsp")))) ; 3 (the mark) + 13 + 2 * 3 + 1 = 23 bytes
(load "sig")
(princ (strcat "\n" sig " " (itoa (strlen sig))))
(princ)

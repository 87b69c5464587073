;; options: --input {here}/lisp_session.input
;; exit: 1
; A scripted session: each request takes the next line of lisp_session.input, and the answer is
; shown after its prompt as a person's typing would be.
(setq name (getstring "\nYour name: "))         ; "Li Wei": without the spaces flag a space ends the answer, so "Li"
(setq full (getstring T "\nFull name: "))       ; "Li Wei" again, spaces allowed
(initget 1 "Yes No")
(setq sure (getkword "\nSave? [Yes/No]: "))    ; "maybe" is no keyword: the host says so and asks again; "y" is Yes
(setq n (getint "\nCount: "))                  ; "abc" is no integer, 40000 is out of the 16-bit range, then 12
(initget 6)
(setq r (getreal "\nScale: "))                 ; initget 6 refuses zero and negative numbers: -2 is refused, 0.5 taken
(setq e (getint "\nEnter for none: "))          ; an empty line is Enter: nil
(initget "Left Right")
(setq k (getint "\nOffset or [Left/Right]: ")) ; r is the abbreviation of Right; a keyword answer is its name
(princ (list name full sure n r e k))
(getstring "\nOne more: ")                     ; *break* is no answer; *cancel* cancels: "Function cancelled"
(princ "\nnot reached")

; vlr-trace-reaction, called as a command reactor would call it, writes a trace line: the event
; being reported (nil: no reaction is in progress in this host, where callbacks never run) and
; the arguments, the reactor and the list holding the command name. Its result is nil.
(vl-load-com)
(setq r (vlr-command-reactor nil '((:vlr-commandWillStart . vlr-trace-reaction))))
(princ (strcat "\nresult: " (vl-princ-to-string (vlr-trace-reaction r '("LINE")))))
(vlr-trace-reaction)
(princ)

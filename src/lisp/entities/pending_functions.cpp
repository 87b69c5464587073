// The entity functions that wait for the host's selection by window, crossing and filter
// (acedSSGet): each call fails loudly until it is there.
#include "lisp/entities/entities_functions.h"

#include "frame/pending_function.h"

int lsp_pickss(resbuf*) { return failNotAvailable(L"pickss"); }
int lsp_eragrp(resbuf*) { return failNotAvailable(L"eragrp"); }

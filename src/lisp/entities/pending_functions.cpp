// The entity, selection-set, layer and environment LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/entities/entities_functions.h"

#include "frame/pending_function.h"

int lsp_kx_setlay(resbuf*) { return failNotAvailable(L"kx_setlay"); }
int lsp_begin(resbuf*) { return failNotAvailable(L"begin"); }
int lsp_end(resbuf*) { return failNotAvailable(L"end"); }
int lsp_gcolor(resbuf*) { return failNotAvailable(L"gcolor"); }
int lsp_getent(resbuf*) { return failNotAvailable(L"getent"); }
int lsp_getlyr(resbuf*) { return failNotAvailable(L"getlyr"); }
int lsp_getss(resbuf*) { return failNotAvailable(L"getss"); }
int lsp_glayer(resbuf*) { return failNotAvailable(L"glayer"); }
int lsp_modent(resbuf*) { return failNotAvailable(L"modent"); }
int lsp_namess(resbuf*) { return failNotAvailable(L"namess"); }
int lsp_nextent(resbuf*) { return failNotAvailable(L"nextent"); }
int lsp_pickss(resbuf*) { return failNotAvailable(L"pickss"); }
int lsp_socas(resbuf*) { return failNotAvailable(L"socas"); }
int lsp_soclw0(resbuf*) { return failNotAvailable(L"soclw0"); }
int lsp_takeout(resbuf*) { return failNotAvailable(L"takeout"); }
int lsp_ucsoff(resbuf*) { return failNotAvailable(L"ucsoff"); }
int lsp_ucson(resbuf*) { return failNotAvailable(L"ucson"); }
int lsp_eragrp(resbuf*) { return failNotAvailable(L"eragrp"); }
int lsp_reslyr(resbuf*) { return failNotAvailable(L"reslyr"); }
int lsp_savlyr(resbuf*) { return failNotAvailable(L"savlyr"); }
int lsp_setwall(resbuf*) { return failNotAvailable(L"setwall"); }
int lsp_xdin(resbuf*) { return failNotAvailable(L"xdin"); }
int lsp_xdin1(resbuf*) { return failNotAvailable(L"xdin1"); }
int lsp_xdin2(resbuf*) { return failNotAvailable(L"xdin2"); }
int lsp_xdin3(resbuf*) { return failNotAvailable(L"xdin3"); }
int lsp_xdout(resbuf*) { return failNotAvailable(L"xdout"); }

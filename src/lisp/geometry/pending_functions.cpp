// The geometry LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/geometry/geometry_functions.h"

#include "frame/pending_function.h"

int lsp_arcp0(resbuf*) { return failNotAvailable(L"arcp0"); }
int lsp_atop(resbuf*) { return failNotAvailable(L"atop"); }
int lsp_axa(resbuf*) { return failNotAvailable(L"axa"); }
int lsp_cline_cir(resbuf*) { return failNotAvailable(L"cline_cir"); }
int lsp_dvarc(resbuf*) { return failNotAvailable(L"dvarc"); }
int lsp_lxa(resbuf*) { return failNotAvailable(L"lxa"); }
int lsp_lxa1(resbuf*) { return failNotAvailable(L"lxa1"); }
int lsp_midp(resbuf*) { return failNotAvailable(L"midp"); }
int lsp_p_l(resbuf*) { return failNotAvailable(L"p_l"); }
int lsp_ptoa(resbuf*) { return failNotAvailable(L"ptoa"); }
int lsp_transws(resbuf*) { return failNotAvailable(L"transws"); }
int lsp_interst(resbuf*) { return failNotAvailable(L"interst"); }
int lsp_mkpata(resbuf*) { return failNotAvailable(L"mkpata"); }
int lsp_mkpatb(resbuf*) { return failNotAvailable(L"mkpatb"); }
int lsp_parea(resbuf*) { return failNotAvailable(L"parea"); }

// The interaction LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/interaction/interaction_functions.h"

#include "frame/pending_function.h"

int lsp_drag(resbuf*) { return failNotAvailable(L"drag"); }
int lsp_gete(resbuf*) { return failNotAvailable(L"gete"); }
int lsp_getinters(resbuf*) { return failNotAvailable(L"getinters"); }
int lsp_getspt(resbuf*) { return failNotAvailable(L"getspt"); }
int lsp_pouts(resbuf*) { return failNotAvailable(L"pouts"); }
int lsp_zoome(resbuf*) { return failNotAvailable(L"zoome"); }
int lsp_zoomw(resbuf*) { return failNotAvailable(L"zoomw"); }
int lsp_c_acbird(resbuf*) { return failNotAvailable(L"c:acbird"); }
int lsp_c_dpan(resbuf*) { return failNotAvailable(L"c:dpan"); }
int lsp_dragm(resbuf*) { return failNotAvailable(L"dragm"); }
int lsp_drags(resbuf*) { return failNotAvailable(L"drags"); }
int lsp_dragr(resbuf*) { return failNotAvailable(L"dragr"); }
int lsp_line1(resbuf*) { return failNotAvailable(L"line1"); }
int lsp_toallextend(resbuf*) { return failNotAvailable(L"toallextend"); }

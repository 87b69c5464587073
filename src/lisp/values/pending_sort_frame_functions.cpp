// The sorting and local-frame LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/values/values_functions.h"

#include "frame/pending_function.h"

int lsp_sortd(resbuf*) { return failNotAvailable(L"sortd"); }
int lsp_sortd1(resbuf*) { return failNotAvailable(L"sortd1"); }
int lsp_sort(resbuf*) { return failNotAvailable(L"sort"); }
int lsp_sort1(resbuf*) { return failNotAvailable(L"sort1"); }
int lsp_rtow(resbuf*) { return failNotAvailable(L"rtow"); }
int lsp_wtor(resbuf*) { return failNotAvailable(L"wtor"); }

// The dimension-style LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/dimensions/dimensions_functions.h"

#include "frame/pending_function.h"

int lsp_schdim(resbuf*) { return failNotAvailable(L"schdim"); }
int lsp_schdim1(resbuf*) { return failNotAvailable(L"schdim1"); }

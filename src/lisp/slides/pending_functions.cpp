// The slide LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/slides/slides_functions.h"

#include "frame/pending_function.h"

int lsp_blmerge(resbuf*) { return failNotAvailable(L"blmerge"); }
int lsp_chdcl(resbuf*) { return failNotAvailable(L"chdcl"); }
int lsp_schdcl(resbuf*) { return failNotAvailable(L"schdcl"); }

// The font LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/fonts/fonts_functions.h"

#include "frame/pending_function.h"

int lsp_resfnt(resbuf*) { return failNotAvailable(L"resfnt"); }
int lsp_chshx(resbuf*) { return failNotAvailable(L"chshx"); }
int lsp_findshx(resbuf*) { return failNotAvailable(L"findshx"); }
int lsp_rdshx(resbuf*) { return failNotAvailable(L"rdshx"); }
int lsp_ttfont(resbuf*) { return failNotAvailable(L"ttfont"); }

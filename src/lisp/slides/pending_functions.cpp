// The slide LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/slides/slides_functions.h"

#include "frame/pending_function.h"

int lsp_blmerge(resbuf*) { return failNotAvailable(L"blmerge"); }
int lsp_chdcl(resbuf*) { return failNotAvailable(L"chdcl"); }
int lsp_chslb(resbuf*) { return failNotAvailable(L"chslb"); }
int lsp_rdsld(resbuf*) { return failNotAvailable(L"rdsld"); }
int lsp_rxsld(resbuf*) { return failNotAvailable(L"rxsld"); }
int lsp_schdcl(resbuf*) { return failNotAvailable(L"schdcl"); }
int lsp_slb_slb(resbuf*) { return failNotAvailable(L"slb_slb"); }
int lsp_slb_sld(resbuf*) { return failNotAvailable(L"slb_sld"); }
int lsp_sldna(resbuf*) { return failNotAvailable(L"sldna"); }
int lsp_sldnat(resbuf*) { return failNotAvailable(L"sldnat"); }

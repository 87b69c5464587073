// The file and folder LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/files/files_functions.h"

#include "frame/pending_function.h"

int lsp_getzyn(resbuf*) { return failNotAvailable(L"getzyn"); }
int lsp_deldir(resbuf*) { return failNotAvailable(L"deldir"); }
int lsp_fcpy(resbuf*) { return failNotAvailable(L"fcpy"); }
int lsp_fdel(resbuf*) { return failNotAvailable(L"fdel"); }
int lsp_fdfiles(resbuf*) { return failNotAvailable(L"fdfiles"); }
int lsp_fren(resbuf*) { return failNotAvailable(L"fren"); }
int lsp_getcd(resbuf*) { return failNotAvailable(L"getcd"); }
int lsp_getenvl(resbuf*) { return failNotAvailable(L"getenvl"); }
int lsp_getpfxl(resbuf*) { return failNotAvailable(L"getpfxl"); }
int lsp_getword1(resbuf*) { return failNotAvailable(L"getword1"); }
int lsp_mkdir(resbuf*) { return failNotAvailable(L"mkdir"); }
int lsp_c_readme(resbuf*) { return failNotAvailable(L"c:readme"); }
int lsp_sndtin(resbuf*) { return failNotAvailable(L"sndtin"); }
int lsp_sndtout(resbuf*) { return failNotAvailable(L"sndtout"); }
int lsp_splpath(resbuf*) { return failNotAvailable(L"splpath"); }
int lsp_KxAddPathTail(resbuf*) { return failNotAvailable(L"KxAddPathTail"); }

// LISP functions on files and folders, product folders, record files, the word library, about box.
#pragma once

#include "adsdef.h"

namespace zyn::files {

// Files and folders.
int lsp_deldir(resbuf* args);
int lsp_fcpy(resbuf* args);
int lsp_fdel(resbuf* args);
int lsp_fdfiles(resbuf* args);
int lsp_fren(resbuf* args);
int lsp_getcd(resbuf* args);
int lsp_getenvl(resbuf* args);
int lsp_mkdir(resbuf* args);
int lsp_splpath(resbuf* args);
int lsp_KxAddPathTail(resbuf* args);

// Product folders.
int lsp_getzyn(resbuf* args);
int lsp_getpfxl(resbuf* args);

// Text record files and the word library.
int lsp_sndtin(resbuf* args);
int lsp_sndtout(resbuf* args);
int lsp_getword1(resbuf* args);

// The about box (the command c:readme).
int lsp_c_readme(resbuf* args);

}  // namespace zyn::files

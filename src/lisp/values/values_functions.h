// LISP functions on strings, names, sorting and local-frame points.
#pragma once

#include "adsdef.h"

namespace zyn::values {

// Strings and names.
int lsp_kx_substr(resbuf* args);
int lsp_kx_strlen(resbuf* args);
int lsp_mkstr1(resbuf* args);
int lsp_mkstr2(resbuf* args);
int lsp_KxWcMatch(resbuf* args);
int lsp_rndname(resbuf* args);

// Sorting.
int lsp_sort(resbuf* args);
int lsp_sort1(resbuf* args);
int lsp_sortd(resbuf* args);
int lsp_sortd1(resbuf* args);

// Points and vertex lists between a local frame and the world.
int lsp_rtow(resbuf* args);
int lsp_wtor(resbuf* args);

}  // namespace zyn::values

// LISP functions on SHX fonts: text as geometry, big-font writing and font lookup.
#pragma once

#include "adsdef.h"

namespace zyn::fonts {

int lsp_rdshx(resbuf* args);
int lsp_chshx(resbuf* args);
int lsp_findshx(resbuf* args);
int lsp_resfnt(resbuf* args);
int lsp_ttfont(resbuf* args);

}  // namespace zyn::fonts

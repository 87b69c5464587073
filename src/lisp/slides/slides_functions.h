// LISP functions on slides and slide libraries, block-library merge and slide-menu dialogs.
#pragma once

#include "adsdef.h"

namespace zyn::slides {

// Slide libraries.
int lsp_chslb(resbuf* args);
int lsp_rxsld(resbuf* args);
int lsp_slb_slb(resbuf* args);
int lsp_slb_sld(resbuf* args);
int lsp_sldna(resbuf* args);
int lsp_sldnat(resbuf* args);

// Drawing a slide.
int lsp_rdsld(resbuf* args);

// Block-library merge.
int lsp_blmerge(resbuf* args);

// Slide-menu dialog files.
int lsp_chdcl(resbuf* args);
int lsp_schdcl(resbuf* args);

}  // namespace zyn::slides

// LISP functions that set up the dimension styles.
#pragma once

#include "adsdef.h"

namespace zyn::dimensions {

int lsp_schdim(resbuf* args);
int lsp_schdim1(resbuf* args);

}  // namespace zyn::dimensions

// The dimension-style LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/dimensions/dimensions_functions.h"

#include "common/pending_function.h"

namespace zyn::dimensions {

int lsp_schdim(resbuf*) { return common::failNotAvailable(L"schdim"); }
int lsp_schdim1(resbuf*) { return common::failNotAvailable(L"schdim1"); }

}  // namespace zyn::dimensions

// The interaction LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/interaction/interaction_functions.h"

#include "common/pending_function.h"

namespace zyn::interaction {

int lsp_c_dpan(resbuf*) { return common::failNotAvailable(L"c:dpan"); }

}  // namespace zyn::interaction

// The interaction LISP functions that are not built yet: each call fails loudly.
// Delete this file once every function below has its real body.
#include "lisp/interaction/interaction_functions.h"

#include "common/pending_function.h"

namespace zyn::interaction {

int lsp_drag(resbuf*) { return common::failNotAvailable(L"drag"); }
int lsp_c_dpan(resbuf*) { return common::failNotAvailable(L"c:dpan"); }
int lsp_dragm(resbuf*) { return common::failNotAvailable(L"dragm"); }
int lsp_drags(resbuf*) { return common::failNotAvailable(L"drags"); }
int lsp_dragr(resbuf*) { return common::failNotAvailable(L"dragr"); }

}  // namespace zyn::interaction

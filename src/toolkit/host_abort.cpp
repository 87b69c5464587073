#include "toolkit/host_abort.h"

#include "rxregsvc.h"

namespace zyn::toolkit {

void abortHost(const wchar_t* message) { acrx_abort(L"%s", message); }

}  // namespace zyn::toolkit

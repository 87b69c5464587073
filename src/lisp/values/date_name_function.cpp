// (rndname): the date name as a LISP string.
#include "acedads.h"
#include "lisp/values/date_name.h"
#include "lisp/values/values_functions.h"
#include "zyn_kernal.h"

namespace zyn::values {

int lsp_rndname(resbuf*) {
  const TUString name(MakeDateName());
  acedRetStr(name);
  return RTNORM;
}

}  // namespace zyn::values

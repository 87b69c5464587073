// Loud failure of functions that are not built yet.
#include "common/pending_function.h"

#include <string>

#include "acedads.h"

namespace zyn::common {

void reportNotAvailable(const ACHAR* name) {
  std::wstring text = L"not available yet: ";
  text += name;
  acdbFail(text.c_str());
}

int failNotAvailable(const ACHAR* lispName) {
  reportNotAvailable(lispName);
  return RTERROR;
}

}  // namespace zyn::common

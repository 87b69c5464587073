// Loud failure of functions that are not built yet.
#include "frame/pending_function.h"

#include <string>

#include "acedads.h"

void reportNotAvailable(const ACHAR* name) {
  std::wstring text = L"not available yet: ";
  text += name;
  acdbFail(text.c_str());
}

int failNotAvailable(const ACHAR* lispName) {
  reportNotAvailable(lispName);
  return RTERROR;
}

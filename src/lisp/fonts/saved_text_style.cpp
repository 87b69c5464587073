// The module-wide saved text style.
#include "lisp/fonts/saved_text_style.h"

#include "acedads.h"
#include "acutads.h"

namespace zyn::fonts {

resbuf& savedTextStyle() {
  static resbuf saved = [] {
    resbuf rb{};
    rb.restype = RTNONE;
    return rb;
  }();
  return saved;
}

void saveTextStyle() {
  resbuf& saved = savedTextStyle();
  if (saved.restype == RTSTR && saved.resval.rstring != nullptr) acdbFree(saved.resval.rstring);
  saved.restype = RTNONE;
  saved.resval.rstring = nullptr;
  resbuf value{};
  if (acedGetVar(L"textstyle", &value) != RTNORM) return;
  saved.restype = value.restype;
  saved.resval = value.resval;
}

void restoreSavedTextStyle() {
  const resbuf& saved = savedTextStyle();
  if (saved.restype != RTSTR || saved.resval.rstring == nullptr) return;
  acedSetVar(L"textstyle", &saved);
}

}  // namespace zyn::fonts

// The check that keeps a library's slide names from naming files outside the library's folder.
#include "lisp/slides/entry_names.h"

#include "lisp/slides/slide_text.h"

namespace zyn::slides {

bool isPlainSlideName(const std::string& name) {
  const std::wstring wide = wideText(name);
  if (wide.find(L"..") != std::wstring::npos) return false;
  return wide.find_first_of(L"\\/:") == std::wstring::npos;
}

}  // namespace zyn::slides

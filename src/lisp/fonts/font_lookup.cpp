// findshx, resfnt and ttfont.
#include <string>

#include "acedads.h"
#include "common/arguments.h"
#include "lisp/fonts/font_search.h"
#include "lisp/fonts/fonts_functions.h"
#include "lisp/fonts/saved_text_style.h"

namespace zyn::fonts {

using zyn::common::stringArgument;

int lsp_findshx(resbuf* args) {
  const ACHAR* name = stringArgument(args);
  if (name == nullptr) return RTNORM;
  std::wstring found;
  if (findFontFile(name, found)) {
    acedRetT();
    return RTNORM;
  }
  const std::wstring text = std::wstring(L"没有找到文件 '") + name + L"', 请将该文件\n拷贝到 Auto-CAD FONTS 目录下!";
  acedAlert(text.c_str());
  return RTNORM;
}

int lsp_resfnt(resbuf*) {
  restoreSavedTextStyle();
  return RTNORM;
}

int lsp_ttfont(resbuf*) { return RTNORM; }

}  // namespace zyn::fonts

// chdcl and schdcl: rewriting and listing the slide-menu dialogs of a DCL file.
#include <string>

#include "acedads.h"
#include "acfsreplace.h"
#include "common/arguments.h"
#include "lisp/slides/dialog_layouts.h"
#include "lisp/slides/library_format.h"
#include "lisp/slides/slide_text.h"
#include "lisp/slides/slides_functions.h"

namespace zyn::slides {

using zyn::common::stringArgument;

namespace {

bool writeText(AcfsReplacement& out, const std::string& text) { return out.write(text.data(), text.size()); }

}  // namespace

// (chdcl base code newcode): base + "OO.DCL" is base + ".DCL" without the dialog of code and
// with the dialog of newcode (none for "") behind the others.
int lsp_chdcl(resbuf* args) {
  const ACHAR* base = stringArgument(args);
  const ACHAR* codeArg = base ? stringArgument(args->rbnext) : nullptr;
  const ACHAR* newCodeArg = codeArg ? stringArgument(args->rbnext->rbnext) : nullptr;
  if (newCodeArg == nullptr) return RTNORM;
  const std::string code = narrowText(codeArg);
  const std::string newCode = narrowText(newCodeArg);
  if (!isLayoutCode(code) || (!newCode.empty() && !isLayoutCode(newCode))) return RTNORM;

  const std::wstring basePath = base;
  AcfsReplacement out;
  SlbFile source = openSlbFile(basePath + L".DCL", L"rt");
  if (!out.open((basePath + L"OO.DCL").c_str())) return RTNORM;
  if (!source) {
    if (writeText(out, "@include \"ddbl0.dcl\"\n") && writeText(out, layoutDialog(newCode)) && out.commit())
      acedRetT();
    return RTNORM;
  }
  if (!copyWithoutDialog(source.get(), code, out)) return RTNORM;
  if (!newCode.empty() && !writeText(out, layoutDialog(newCode))) return RTNORM;
  if (out.commit()) acedRetT();
  return RTNORM;
}

// (schdcl base): the layout codes of the dialogs in base + ".DCL", as the text of a LISP list.
int lsp_schdcl(resbuf* args) {
  const ACHAR* base = stringArgument(args);
  if (base == nullptr) return RTNORM;
  SlbFile file = openSlbFile(std::wstring(base) + L".DCL", L"rt");
  if (!file) return RTNORM;
  acedRetStr(wideText(listedDialogCodes(file.get())).c_str());
  return RTNORM;
}

}  // namespace zyn::slides

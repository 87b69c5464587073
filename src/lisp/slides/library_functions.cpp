// The slide-library LISP functions: listing, editing, extracting, copying, removing a category.
#include <algorithm>
#include <string>
#include <vector>

#include "acedads.h"
#include "acfileio.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "lisp/slides/library_format.h"
#include "lisp/slides/library_operations.h"
#include "lisp/slides/slide_text.h"
#include "lisp/slides/slides_functions.h"

namespace zyn::slides {

using zyn::common::stringArgument;
using zyn::common::ResultChain;

namespace {

constexpr int kLargestSlideNumber = 999;

// Opens lib + ".SLB" and reads its header; null when either fails.
SlbFile openLibrary(const ACHAR* lib) {
  SlbFile file = openSlbFile(std::wstring(lib) + L".SLB", L"rb");
  if (file && !SlbReadHeader(file.get())) file.reset();
  return file;
}

// The number from character 2 of a name: its leading decimal digits, 0 for none, at most 999.
int slideNumber(const std::string& name) {
  int number = 0;
  for (std::size_t i = 2; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
    number = std::min(number * 10 + (name[i] - '0'), kLargestSlideNumber);
  return number;
}

}  // namespace

// (sldnat lib): every slide name, in directory order.
int lsp_sldnat(resbuf* args) {
  const ACHAR* lib = stringArgument(args);
  if (lib == nullptr) return RTNORM;
  SlbFile library = openLibrary(lib);
  if (!library) return RTNORM;
  ResultChain names;
  SlbEntry entry;
  while (SlbReadEntry(library.get(), &entry) && !entry.isTerminator()) names.addString(wideText(entry.name()));
  names.returnToLisp();
  return RTNORM;
}

// (sldna lib code): the names of one category in the slots of their numbers, nil in the gaps.
int lsp_sldna(resbuf* args) {
  const ACHAR* lib = stringArgument(args);
  const ACHAR* code = lib ? stringArgument(args->rbnext) : nullptr;
  if (code == nullptr) return RTNORM;
  const std::string category = narrowText(upperCased(code).c_str());
  if (category.size() < 2) return RTNORM;
  SlbFile library = openLibrary(lib);
  if (!library) return RTNORM;

  std::vector<std::string> slots(kLargestSlideNumber + 1);
  int largest = -1;
  SlbEntry entry;
  while (SlbReadEntry(library.get(), &entry) && !entry.isTerminator()) {
    const std::string name = entry.name();
    if (name.size() < 2 || name[1] != category[1]) continue;
    const int number = slideNumber(name);
    slots[number] = name;
    largest = std::max(largest, number);
  }
  if (largest < 0) return RTNORM;
  ResultChain list;
  for (int i = 0; i <= largest; ++i) slots[i].empty() ? list.addNil() : list.addString(wideText(slots[i]));
  list.returnToLisp();
  return RTNORM;
}

// (chslb mode lib sld [newname]): 0 rename, 1 put, 2 delete, 3 put under three random letters.
int lsp_chslb(resbuf* args) {
  if (args == nullptr || args->restype != RTSHORT) return RTNORM;
  const int mode = args->resval.rint;
  if (mode < kSlbRename || mode > kSlbPutWithLetters) return RTNORM;
  const ACHAR* lib = stringArgument(args->rbnext);
  const ACHAR* sld = lib ? stringArgument(args->rbnext->rbnext) : nullptr;
  if (sld == nullptr) return RTNORM;
  const ACHAR* newname = L"";
  if (mode == kSlbRename) {
    newname = stringArgument(args->rbnext->rbnext->rbnext);
    if (newname == nullptr) return RTNORM;
  }
  std::string result;
  if (SlbEdit(mode, lib, sld, newname, &result) == 1) acedRetStr(wideText(result).c_str());
  return RTNORM;
}

// (slb_sld lib sld): the member named by sld's file name, written to sld + ".SLD".
int lsp_slb_sld(resbuf* args) {
  const ACHAR* lib = stringArgument(args);
  const ACHAR* sld = lib ? stringArgument(args->rbnext) : nullptr;
  if (sld == nullptr) return RTNORM;
  if (SlbExtract(lib, sld) == 1) acedRetT();
  return RTNORM;
}

// (slb_slb fromlib sld tolib): extract into sld + ".SLD", put that into tolib, remove the file.
int lsp_slb_slb(resbuf* args) {
  const ACHAR* fromLib = stringArgument(args);
  const ACHAR* sld = fromLib ? stringArgument(args->rbnext) : nullptr;
  const ACHAR* toLib = sld ? stringArgument(args->rbnext->rbnext) : nullptr;
  if (toLib == nullptr) return RTNORM;
  if (SlbExtract(fromLib, sld) != 1) return RTNORM;
  std::string result;
  if (SlbEdit(kSlbPut, toLib, sld, L"", &result) != 1) return RTNORM;
  acfsRemove((upperCased(sld) + L".SLD").c_str());
  acedRetT();
  return RTNORM;
}

// (rxsld dir lib code): every slide of code's category out of the library, with its drawing.
int lsp_rxsld(resbuf* args) {
  const ACHAR* dir = stringArgument(args);
  const ACHAR* lib = dir ? stringArgument(args->rbnext) : nullptr;
  const ACHAR* code = lib ? stringArgument(args->rbnext->rbnext) : nullptr;
  if (code == nullptr) return RTNORM;
  if (SlbRemoveCategory(dir, lib, narrowText(code)) == 1) acedRetInt(1);
  return RTNORM;
}

}  // namespace zyn::slides

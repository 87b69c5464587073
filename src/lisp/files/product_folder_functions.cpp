// (getzyn [sub] [selector]) and (getpfxl): the add-on's folders and the search path for LISP.
#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>

#include "acedads.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "lisp/files/files_functions.h"
#include "lisp/files/product_folder.h"

namespace zyn::files {

using zyn::common::ResultChain;
using zyn::common::stringArgument;

namespace {

bool isSecondSystemFolder(std::wstring_view sub) {
  constexpr std::wstring_view kName = L"SYS1\\";
  if (sub.size() != kName.size()) return false;
  for (std::size_t i = 0; i < sub.size(); ++i)
    if (std::towupper(static_cast<std::wint_t>(sub[i])) != static_cast<std::wint_t>(kName[i])) return false;
  return true;
}

}  // namespace

int lsp_getzyn(resbuf* args) {
  const ACHAR* sub = stringArgument(args);
  const resbuf* numberNode = sub != nullptr ? args->rbnext : args;
  signed char selector = sub != nullptr && isSecondSystemFolder(sub) ? 1 : 0;
  // The selector is an 8-bit number: a larger one keeps its low byte.
  if (std::optional<std::int32_t> number = zyn::common::truncatedNumber(numberNode)) selector = static_cast<signed char>(*number);

  const ACHAR* found = ProductFolder(selector);
  if (found == nullptr) return RTNORM;
  std::wstring folder = found;
  if (selector == 0 && !folder.empty() && sub != nullptr) folder += sub;
  acedRetStr(folder.c_str());
  return RTNORM;
}

int lsp_getpfxl(resbuf*) {
  std::wstring prefix;
  if (!readSearchPath(&prefix)) {
    acutPrintf(L"\nGet acadprefix var error!");
    return RTNORM;
  }
  ResultChain entries;
  std::size_t at = 0;
  while (at <= prefix.size()) {
    const std::size_t end = std::min(prefix.find(L';', at), prefix.size());
    if (end > at) entries.addString(prefix.substr(at, end - at).c_str());
    at = end + 1;
  }
  entries.returnToLisp();
  return RTNORM;
}

}  // namespace zyn::files

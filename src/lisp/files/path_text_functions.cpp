// The LISP functions on the text of paths and path lists: environment lists, splitting, the tail.
#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>

#include "acedads.h"
#include "acfileio.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "common/utf16.h"
#include "lisp/files/files_functions.h"

namespace zyn::files {

using zyn::common::ResultChain;
using zyn::common::stringArgument;

namespace {

// The longest path KxAddPathTail keeps before it adds the backslash, in UTF-16 code units.
constexpr std::size_t kLongestTailPath = 258;

// The pieces of text between any of the delimiters; runs of delimiters count as one and empty
// pieces are dropped.
void addPieces(std::wstring_view text, std::wstring_view delimiters, ResultChain* list) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = text.find_first_not_of(delimiters, at);
    if (begin == std::wstring_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(delimiters, begin), text.size());
    list->addString(std::wstring(text.substr(begin, end - begin)).c_str());
    at = end;
  }
}

}  // namespace

// (getenvl name): the variable's value split at ";".
int lsp_getenvl(resbuf* args) {
  const ACHAR* name = stringArgument(args);
  if (name == nullptr) return RTNORM;
  std::wstring value;
  if (!acfsGetEnv(name, &value)) return RTNORM;
  ResultChain pieces;
  addPieces(value, L";", &pieces);
  pieces.returnToLisp();
  return RTNORM;
}

// (splpath path) gives drive, folder, name and extension; (splpath text delimiters) the pieces
// of text between the delimiters.
int lsp_splpath(resbuf* args) {
  const ACHAR* text = stringArgument(args);
  if (text == nullptr) return RTNORM;
  ResultChain list;
  if (args->rbnext != nullptr) {
    const ACHAR* delimiters = stringArgument(args->rbnext);
    if (delimiters == nullptr) return RTNORM;
    addPieces(text, delimiters, &list);
  } else {
    std::wstring drive, folder, name, ext;
    acfsSplitPath(text, &drive, &folder, &name, &ext);
    for (const std::wstring* part : {&drive, &folder, &name, &ext}) list.addString(part->c_str());
  }
  list.returnToLisp();
  return RTNORM;
}

// (KxAddPathTail path): the path cut to 258 characters, with a backslash at its end.
int lsp_KxAddPathTail(resbuf* args) {
  const ACHAR* given = stringArgument(args);
  if (given == nullptr) return RTNORM;
  std::wstring path = zyn::common::utf16Prefix(given, kLongestTailPath);
  if (path.empty() || path.back() != L'\\') path += L'\\';
  acedRetStr(path.c_str());
  return RTNORM;
}

}  // namespace zyn::files

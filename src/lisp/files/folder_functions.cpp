// The LISP functions that make, delete, rename and copy files and folders, and the current folder.
#include <string>

#include "acedads.h"
#include "acfileio.h"
#include "common/arguments.h"
#include "lisp/files/files_functions.h"

namespace zyn::files {

using zyn::common::stringArgument;

namespace {

bool endsInSeparator(const std::wstring& path) {
  return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

// T on success; nil (no result) otherwise.
int answer(bool done) {
  if (done) acedRetT();
  return RTNORM;
}

}  // namespace

// (mkdir path): one folder, its parent must exist; a trailing separator is dropped.
int lsp_mkdir(resbuf* args) {
  const ACHAR* given = stringArgument(args);
  if (given == nullptr) return RTNORM;
  std::wstring path = given;
  if (endsInSeparator(path)) path.pop_back();
  return answer(acfsMakeFolder(path.c_str()));
}

// (deldir path): the file or the folder with everything in it, without asking.
int lsp_deldir(resbuf* args) {
  const ACHAR* path = stringArgument(args);
  if (path == nullptr) return RTNORM;
  return answer(acfsRemoveTree(path));
}

// (fren old new): fails when new names an existing file or folder.
int lsp_fren(resbuf* args) {
  const ACHAR* from = stringArgument(args);
  const ACHAR* to = from ? stringArgument(args->rbnext) : nullptr;
  if (to == nullptr) return RTNORM;
  return answer(acfsRename(from, to));
}

// (fcpy from to): an existing target is overwritten.
int lsp_fcpy(resbuf* args) {
  const ACHAR* from = stringArgument(args);
  const ACHAR* to = from ? stringArgument(args->rbnext) : nullptr;
  if (to == nullptr) return RTNORM;
  return answer(acfsCopy(from, to, /*failIfExists=*/false));
}

// (fdel path): a file, never a folder.
int lsp_fdel(resbuf* args) {
  const ACHAR* path = stringArgument(args);
  if (path == nullptr) return RTNORM;
  return answer(acfsRemove(path));
}

// (getcd): the current folder, always ending in a separator.
int lsp_getcd(resbuf*) {
  std::wstring folder = acfsCurrentFolder();
  if (folder.empty()) return RTNORM;  // the current folder cannot be read
  if (!endsInSeparator(folder)) folder += L'\\';
  acedRetStr(folder.c_str());
  return RTNORM;
}

}  // namespace zyn::files

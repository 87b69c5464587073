// The path test shared by the file functions and the block-library merge.
#include "lisp/files/path_exists.h"

#include "acfileio.h"

namespace zyn::files {

bool PathExists(const ACHAR* path) {
  if (path == nullptr || *path == L'\0') return false;
  AcfsFindData found;
  AcfsFind* search = acfsFindFirst(path, &found);
  if (search == nullptr) return false;
  acfsFindClose(search);
  return true;
}

}  // namespace zyn::files

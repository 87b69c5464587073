// The exported product-folder lookup for sibling modules.
#include "zynpath.h"

#include <cwchar>
#include <string>

#include "KxAdsClass.h"
#include "lisp/files/product_folder.h"

bool zynpath(char selector, CString& folder) {
  std::wstring found;
  if (!zyn::files::resolveProductFolder(static_cast<signed char>(selector), &found)) return false;
  folder = found.c_str();
  return true;
}

bool zynpath(char selector, wchar_t* folder) {
  CString found;
  const bool ok = zynpath(selector, found);
  if (folder == nullptr) return ok;
  // A cut folder would name another place: a text that does not fit gives none.
  if (found.GetLength() >= kZynPathBufferSize) found.Empty();
  std::wcscpy(folder, found);
  return ok;
}

CString KxGetInstallDir() {
  CString prefix;
  KxGetVar(L"acadprefix", prefix);
  const int semicolon = prefix.Find(L';');
  if (semicolon < 0) return CString();
  const CString first = prefix.Left(semicolon);
  const int slash = first.ReverseFind(L'\\');
  if (slash < 0) return CString();
  return first.Left(slash);
}

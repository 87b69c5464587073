// Folder resolution from the first entries of the support search path.
#include "lisp/files/product_folder.h"

#include <cwctype>
#include <string_view>

#include "acedads.h"
#include "acutads.h"

namespace zyn::files {

namespace {

constexpr std::wstring_view kSystem = L"\\sys";
constexpr std::wstring_view kSystem17 = L"\\sys17";
constexpr std::wstring_view kSecondSystem = L"\\sys1";

bool sameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<std::wint_t>(a[i])) != std::towlower(static_cast<std::wint_t>(b[i]))) return false;
  return true;
}

// The entry at position index of the ";"-separated list (empty pieces count as entries).
std::wstring_view entryAt(std::wstring_view prefix, int index) {
  for (; index > 0; --index) {
    const std::size_t semicolon = prefix.find(L';');
    if (semicolon == std::wstring_view::npos) return {};
    prefix.remove_prefix(semicolon + 1);
  }
  return prefix.substr(0, prefix.find(L';'));
}

bool isSystemFolderName(std::wstring_view lastPart) {
  return sameIgnoringCase(lastPart, kSystem) || sameIgnoringCase(lastPart, kSystem17);
}

// The folder for a selector, from the text of ACADPREFIX.
std::wstring folderFor(signed char selector, std::wstring_view prefix) {
  const std::wstring_view first = entryAt(prefix, 0);
  const std::size_t slash = first.rfind(L'\\');
  if (slash == std::wstring_view::npos) return {};
  // An entry ending in a backslash has the last part "\", which names no system folder.
  const std::wstring_view lastPart = first.substr(slash);
  const std::wstring root(first.substr(0, slash + 1));
  if (isSystemFolderName(lastPart)) {
    switch (selector) {
      case 0: return root;
      case 2: return std::wstring(first) + L"\\";
      case 3: return root + L"LISP\\";
      case 4: return root + L"DDBL\\";
      case 5: return root + L"DDBLM\\";
      default: return {};
    }
  }
  if (!sameIgnoringCase(lastPart, kSecondSystem)) return {};
  if (selector != 0) return std::wstring(first) + L"\\";
  // The second system folder comes first; the root is that of the system folder after it.
  const std::wstring_view second = entryAt(prefix, 1);
  const std::size_t secondSlash = second.rfind(L'\\');
  if (secondSlash == std::wstring_view::npos || !isSystemFolderName(second.substr(secondSlash))) return {};
  return std::wstring(second.substr(0, secondSlash + 1));
}

}  // namespace

bool readSearchPath(std::wstring* prefix) {
  resbuf value{};
  if (acedGetVar(L"acadprefix", &value) != RTNORM || value.restype != RTSTR) return false;
  prefix->assign(value.resval.rstring ? value.resval.rstring : L"");
  if (value.resval.rstring != nullptr) acdbFree(value.resval.rstring);
  return true;
}

bool resolveProductFolder(signed char selector, std::wstring* folder) {
  std::wstring prefix;
  if (!readSearchPath(&prefix)) {
    acutPrintf(L"\nGet acadprefix var error!");
    return false;
  }
  *folder = folderFor(selector, prefix);
  return true;
}

const ACHAR* ProductFolder(signed char selector) {
  static std::wstring folder;
  std::wstring found;
  if (!resolveProductFolder(selector, &found)) return nullptr;
  folder = std::move(found);
  return folder.c_str();
}

}  // namespace zyn::files

// Font lookup along the support path and reading through the host's SHX reader.
#include "io/font_cache.h"

#include <cwctype>

#include "io/binary_file.h"
#include "platform/find_file.h"
#include "platform/utf8.h"

namespace zyn::io {
namespace {

std::wstring withShxExtension(const std::wstring& name) {
  size_t slash = name.find_last_of(L"/\\");
  size_t dot = name.find_last_of(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return name + L".shx";
  return name;
}

}  // namespace

const ShxFont* FontCache::find(const std::wstring& fileName, std::vector<std::string>& problems, bool reportMissing) {
  std::wstring key = withShxExtension(fileName);
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  std::unique_ptr<ShxFont>& slot = fonts_[key];
  std::string shown = toUtf8(withShxExtension(fileName));
  std::string found = platform::findFile(withShxExtension(fileName), settings_);
  if (found.empty()) {
    if (reportMissing) problems.push_back("font " + shown + " is not on the support path");
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readBinaryFile(found, bytes, &error)) {
    problems.push_back(error + "; its texts are drawn in a system font");
    return nullptr;
  }
  std::vector<std::string> fontProblems;
  auto font = ShxFont::parse(std::move(bytes), fontProblems);
  for (const std::string& p : fontProblems) problems.push_back("font " + shown + ": " + p);
  if (!font) {
    problems.push_back("font " + shown + " cannot be used; its texts are drawn in a system font");
    return nullptr;
  }
  slot = std::make_unique<ShxFont>(std::move(*font));
  return slot.get();
}

}  // namespace zyn::io

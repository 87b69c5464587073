// VELDO.DAT: a LISP list of the add-on's settings, of which the dimension setup takes three.
#include "lisp/dimensions/dim_settings.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "acfileio.h"
#include "lisp/files/product_folder.h"
#include "zyn_kernal.h"

namespace zyn::dimensions {

namespace {

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The words of the text. A Ctrl-Z ends the text, as reading in text mode ends there.
std::vector<std::string> wordsOf(std::string_view bytes) {
  if (const std::size_t end = bytes.find('\x1a'); end != std::string_view::npos) bytes = bytes.substr(0, end);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < bytes.size()) {
    while (i < bytes.size() && isWhiteSpace(bytes[i])) ++i;
    const std::size_t start = i;
    while (i < bytes.size() && !isWhiteSpace(bytes[i])) ++i;
    if (i > start) words.emplace_back(bytes.substr(start, i - start));
  }
  return words;
}

// The leading number of a word, the rest ignored; 0 when it begins with none.
double leadingNumber(const std::string& word) { return std::strtod(word.c_str(), nullptr); }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool readWholeFile(const std::wstring& path, std::string* bytes) {
  std::unique_ptr<std::FILE, FileCloser> file(acfsOpen(path.c_str(), L"rt"));
  if (!file) return false;
  char chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes->append(chunk, got);
  return std::ferror(file.get()) == 0;
}

}  // namespace

DimSettings dimSettingsFromText(std::string_view bytes) {
  DimSettings settings;
  const std::vector<std::string> words = wordsOf(bytes);
  // The list's opening parenthesis joined to its first value, or standing apart as a word of
  // its own: the values are counted from the first word after it either way.
  if (!words.empty()) {
    const std::size_t k = words[0].size() >= 2 ? 8 : 9;
    if (words.size() > k) settings.height = leadingNumber(words[k]) * 100.0;
    if (words.size() > k + 5) {
      // A quoted name: its enclosing characters are dropped.
      const std::string& quoted = words[k + 5];
      if (quoted.size() >= 2) settings.font = TUString(quoted.data() + 1, quoted.size() - 2).c_str();
    }
    if (words.size() > k + 6) settings.ratio = leadingNumber(words[k + 6]);
  }
  if (settings.height == 0.0) settings.height = kDefaultHeight;
  if (settings.ratio == 0.0) settings.ratio = kDefaultRatio;
  if (settings.font.empty()) settings.font = kDefaultFont;
  return settings;
}

DimSettings ReadDimSettings() {
  const ACHAR* folder = files::ProductFolder(3);
  std::string bytes;
  if (folder == nullptr || !readWholeFile(std::wstring(folder) + L"VELDO.DAT", &bytes)) return dimSettingsFromText("");
  return dimSettingsFromText(bytes);
}

}  // namespace zyn::dimensions

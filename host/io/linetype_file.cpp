// Linetype files.
#include "io/linetype_file.h"

#include <cmath>
#include <cwctype>
#include <fstream>

#include "platform/text_encoding.h"
#include "platform/wildcard.h"

namespace zyn::io {

namespace {

std::wstring trim(const std::wstring& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(std::towupper(c));
  return s;
}

// The numbers of a pattern line after its alignment letter; elements in brackets are skipped.
std::vector<double> patternOf(const std::wstring& line) {
  std::vector<double> out;
  std::wstring item;
  int depth = 0;
  for (size_t i = line.find(L',') == std::wstring::npos ? line.size() : line.find(L',') + 1; i <= line.size(); ++i) {
    const wchar_t c = i < line.size() ? line[i] : L',';
    if (c == L'[') ++depth;
    if (c == L']') --depth;
    if (c == L',' && depth == 0) {
      const std::wstring t = trim(item);
      item.clear();
      if (t.empty() || t[0] == L'[') continue;
      wchar_t* end = nullptr;
      const double v = std::wcstod(t.c_str(), &end);
      if (end && *end == 0 && std::isfinite(v)) out.push_back(v);
      continue;
    }
    item += c;
  }
  return out;
}

}  // namespace

std::vector<std::wstring> splitNames(const std::wstring& list) {
  std::vector<std::wstring> out;
  std::wstring name;
  for (wchar_t c : list + L",") {
    if (c != L',') {
      name += c;
      continue;
    }
    const std::wstring t = trim(name);
    if (!t.empty()) out.push_back(t);
    name.clear();
  }
  return out;
}

bool matchesName(const std::wstring& name, const std::wstring& pattern) {
  return platform::wildcardMatch(upper(name), upper(pattern));
}

bool readLinetypeFile(const std::string& path, std::string_view systemCodepage, std::vector<LinetypeDefinition>& out,
                      std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open it";
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::wstring text = platform::decodeSourceText(bytes, systemCodepage);
  LinetypeDefinition* open = nullptr;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find(L'\n', start);
    std::wstring line = trim(text.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start));
    start = nl == std::wstring::npos ? text.size() + 1 : nl + 1;
    if (const size_t semi = line.find(L";;"); semi != std::wstring::npos) line = trim(line.substr(0, semi));
    if (line.empty()) continue;
    if (line[0] == L'*') {
      const size_t comma = line.find(L',');
      LinetypeDefinition d;
      d.name = trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1));
      if (comma != std::wstring::npos) d.description = trim(line.substr(comma + 1));
      if (d.name.empty()) {
        open = nullptr;
        continue;
      }
      out.push_back(std::move(d));
      open = &out.back();
      continue;
    }
    if (open && (line[0] == L'A' || line[0] == L'a')) {
      open->pattern = patternOf(line);
      open = nullptr;
    }
  }
  return true;
}

db::Groups linetypeGroups(const LinetypeDefinition& d) {
  double total = 0.0;
  for (double v : d.pattern) total += std::fabs(v);
  db::Groups g{db::Group(2, d.name), db::Group(70, int32_t(0)), db::Group(3, d.description),
               db::Group(72, int32_t(65)), db::Group(73, int32_t(d.pattern.size())), db::Group(40, total)};
  for (double v : d.pattern) {
    g.emplace_back(49, v);
    g.emplace_back(74, int32_t(0));
  }
  return g;
}

}  // namespace zyn::io

// Reading the units file and converting between its units.
#include "lisp/unit_file.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <sstream>

namespace zyn::lisp {

namespace {

// Lower case, spaces squeezed to one and trimmed at both ends.
std::wstring normalName(std::wstring_view text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (std::iswspace(c)) {
      if (!out.empty() && out.back() != L' ') out += L' ';
      continue;
    }
    out += wchar_t(std::towlower(c));
  }
  if (!out.empty() && out.back() == L' ') out.pop_back();
  return out;
}

// A number, or a quotient "a/b" of two (exact factors such as 5/9 for temperatures).
bool readNumber(std::wistringstream& in, double& out) {
  std::wstring word;
  if (!(in >> word)) return false;
  size_t slash = word.find(L'/');
  wchar_t* end = nullptr;
  out = std::wcstod(word.c_str(), &end);
  if (slash == std::wstring::npos) return end == word.c_str() + word.size();
  if (end != word.c_str() + slash) return false;
  double divisor = std::wcstod(word.c_str() + slash + 1, &end);
  if (end != word.c_str() + word.size() || divisor == 0) return false;
  out /= divisor;
  return true;
}

bool startsWith(const std::wstring& s, std::wstring_view head) { return s.compare(0, head.size(), head) == 0; }

}  // namespace

bool UnitFile::parse(std::wstring_view text, std::string* error) {
  size_t lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find(L'\n', pos);
    if (end == std::wstring_view::npos) end = text.size();
    std::wstring line(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNumber;
    size_t comment = line.find(L';');
    if (comment != std::wstring::npos) line.erase(comment);
    if (normalName(line).empty()) continue;
    size_t colon = line.find(L':');
    std::wistringstream head(line.substr(0, colon == std::wstring::npos ? 0 : colon));
    UnitDefinition unit;
    if (colon == std::wstring::npos || !(head >> unit.dimension) || !readNumber(head, unit.factor) || unit.factor == 0) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": not \"DIMENSION FACTOR [OFFSET] : NAMES\"";
      return false;
    }
    if (!readNumber(head, unit.offset)) unit.offset = 0;
    unit.dimension = normalName(unit.dimension);
    std::wstring names = line.substr(colon + 1);
    for (size_t from = 0; from <= names.size();) {
      size_t comma = names.find(L',', from);
      if (comma == std::wstring::npos) comma = names.size();
      std::wstring name = normalName(std::wstring_view(names).substr(from, comma - from));
      if (!name.empty()) units_.push_back({name, unit});
      from = comma + 1;
    }
  }
  return true;
}

std::optional<UnitDefinition> UnitFile::findExact(const std::wstring& name) const {
  for (const Named& n : units_)
    if (n.name == name) return n.unit;
  return std::nullopt;
}

std::optional<UnitDefinition> UnitFile::find(std::wstring_view name) const {
  std::wstring wanted = normalName(name);
  if (auto unit = findExact(wanted)) return unit;
  struct Power {
    const wchar_t* prefix;
    const wchar_t* dimension;
    int exponent;
  };
  static const Power kPowers[] = {{L"square ", L"area", 2}, {L"sq ", L"area", 2}, {L"cubic ", L"volume", 3}, {L"cu ", L"volume", 3}};
  for (const Power& p : kPowers) {
    if (!startsWith(wanted, p.prefix)) continue;
    auto length = findExact(wanted.substr(std::wcslen(p.prefix)));
    if (!length || length->dimension != L"length") continue;
    return UnitDefinition{p.dimension, std::pow(length->factor, p.exponent), 0};
  }
  return std::nullopt;
}

std::optional<double> convertUnits(double value, const UnitDefinition& from, const UnitDefinition& to) {
  if (from.dimension != to.dimension) return std::nullopt;
  double scaled = value * from.factor;
  double shift = from.offset - to.offset;
  double sum = scaled + shift;
  // Offsets that cancel (32 F to C) leave rounding noise where the answer is zero.
  if (std::abs(sum) < 1e-12 * std::max(std::abs(scaled), std::abs(shift))) sum = 0;
  return sum / to.factor;
}

}  // namespace zyn::lisp

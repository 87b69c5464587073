// UTF-16 code-unit counting and slicing over 32-bit wide strings.
#include "lisp/values/utf16_units.h"

#include <vector>

namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCode = 0x10FFFF;
constexpr wchar_t kReplacement = 0xFFFD;

// A value beyond Unicode is no character; it stands as one replacement unit.
std::size_t unitsOf(char32_t code) { return code >= kFirstSupplementary && code <= kLastCode ? 2 : 1; }

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::vector<char16_t> toUnits(std::wstring_view text) {
  std::vector<char16_t> units;
  units.reserve(text.size());
  for (wchar_t c : text) {
    const char32_t code = static_cast<char32_t>(c);
    if (code > kLastCode) {
      units.push_back(static_cast<char16_t>(kReplacement));
      continue;
    }
    if (code < kFirstSupplementary) {
      units.push_back(static_cast<char16_t>(code));
      continue;
    }
    const char32_t offset = code - kFirstSupplementary;
    units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
  }
  return units;
}

}  // namespace

std::size_t utf16Length(std::wstring_view text) {
  std::size_t length = 0;
  for (wchar_t c : text) length += unitsOf(static_cast<char32_t>(c));
  return length;
}

std::wstring utf16Slice(std::wstring_view text, std::size_t begin, std::size_t count) {
  const std::vector<char16_t> units = toUnits(text);
  if (begin >= units.size()) return {};
  const std::size_t end = count < units.size() - begin ? begin + count : units.size();

  std::wstring slice;
  for (std::size_t i = begin; i < end; ++i) {
    const char16_t unit = units[i];
    if (isHighSurrogate(unit) && i + 1 < end && isLowSurrogate(units[i + 1])) {
      const char32_t code =
          kFirstSupplementary + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
      slice.push_back(static_cast<wchar_t>(code));
      ++i;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      slice.push_back(kReplacement);
    } else {
      slice.push_back(static_cast<wchar_t>(unit));
    }
  }
  return slice;
}

// UTF-16 code-unit counting and cutting over 32-bit wide strings.
#include "common/utf16.h"

#include <vector>

namespace zyn::common {

namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCode = 0x10FFFF;
constexpr wchar_t kReplacement = 0xFFFD;

bool isSupplementary(wchar_t c) {
  const char32_t code = static_cast<char32_t>(c);
  return code >= kFirstSupplementary && code <= kLastCode;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::vector<char16_t> toUnits(std::wstring_view text) {
  std::vector<char16_t> units;
  units.reserve(text.size());
  for (wchar_t c : text) {
    const char32_t code = static_cast<char32_t>(c);
    if (code > kLastCode) {
      units.push_back(static_cast<char16_t>(kReplacement));
    } else if (!isSupplementary(c)) {
      units.push_back(static_cast<char16_t>(code));
    } else {
      const char32_t offset = code - kFirstSupplementary;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return units;
}

}  // namespace

std::size_t utf16UnitsOf(wchar_t c) { return isSupplementary(c) ? 2 : 1; }

std::size_t utf16Length(std::wstring_view text) {
  std::size_t length = 0;
  for (wchar_t c : text) length += utf16UnitsOf(c);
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

std::wstring utf16Prefix(std::wstring_view text, std::size_t units) {
  std::size_t used = 0;
  std::size_t kept = 0;
  for (; kept < text.size(); ++kept) {
    const std::size_t width = utf16UnitsOf(text[kept]);
    if (used + width > units) break;
    used += width;
  }
  return std::wstring(text.substr(0, kept));
}

}  // namespace zyn::common

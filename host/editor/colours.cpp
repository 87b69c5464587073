// Colour names and numbers.
#include "editor/colours.h"

#include <cwctype>

namespace zyn::editor {

namespace {
const wchar_t* const kNames[] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};
}

std::optional<int> colourNumber(std::wstring_view text) {
  std::wstring t;
  for (wchar_t c : text)
    if (c != L' ') t += wchar_t(std::towlower(c));
  if (t == L"bylayer") return 256;
  if (t == L"byblock") return 0;
  for (int i = 0; i < 7; ++i)
    if (t == kNames[i]) return i + 1;
  if (t.empty() || t.size() > 3) return std::nullopt;
  int n = 0;
  for (wchar_t c : t) {
    if (c < L'0' || c > L'9') return std::nullopt;
    n = n * 10 + (c - L'0');
  }
  if (n < 1 || n > 255) return std::nullopt;
  return n;
}

std::wstring colourText(int number) {
  if (number == 256) return L"BYLAYER";
  if (number == 0) return L"BYBLOCK";
  return std::to_wstring(number);
}

std::wstring colourLabel(int number) {
  if (number >= 1 && number <= 7) return std::to_wstring(number) + L" (" + kNames[number - 1] + L")";
  return colourText(number);
}

}  // namespace zyn::editor

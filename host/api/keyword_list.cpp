// Keyword lists: "Yes No", "eXit", "LTYPE,LT", "Ja Nein _Yes No".
#include "api/keyword_list.h"

#include <cwctype>

#include "lisp/letter_case.h"

namespace zyn::input {

namespace {

using zyn::lisp::toUpper;

bool isCapital(wchar_t c) { return std::iswupper(static_cast<wint_t>(c)) != 0; }

}  // namespace

KeywordList::Keyword KeywordList::make(std::wstring_view word) {
  Keyword k;
  size_t comma = word.find(L',');
  if (comma != std::wstring_view::npos) {
    // LTYPE,LT: the part after the comma is the abbreviation.
    k.name = std::wstring(word.substr(0, comma));
    k.upper = toUpper(k.name);
    k.capitals = toUpper(word.substr(comma + 1));
    k.required = k.capitals.empty() ? k.upper.size() : k.capitals.size();
    return k;
  }
  k.name = std::wstring(word);
  k.upper = toUpper(word);
  size_t last = std::wstring::npos;
  for (size_t i = 0; i < word.size(); ++i) {
    if (isCapital(word[i])) {
      k.capitals += word[i];
      last = i;
    }
  }
  // Without capitals the whole word must be typed.
  k.required = last == std::wstring::npos ? k.upper.size() : last + 1;
  return k;
}

bool KeywordList::matches(const Keyword& k, const std::wstring& answer) {
  if (answer.empty()) return false;
  if (!k.capitals.empty() && answer == k.capitals) return true;
  return answer.size() >= k.required && answer.size() <= k.upper.size() && k.upper.compare(0, answer.size(), answer) == 0;
}

KeywordList::KeywordList(std::wstring_view text) {
  bool global = false;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == L' ') ++i;
    size_t end = text.find(L' ', i);
    if (end == std::wstring_view::npos) end = text.size();
    std::wstring_view word = text.substr(i, end - i);
    i = end;
    if (word.empty()) continue;
    if (word.front() == L'_') {
      global = true;
      word.remove_prefix(1);
      if (word.empty()) continue;
    }
    (global ? global_ : local_).push_back(make(word));
  }
  // A list of global names alone ("_Yes No") answers to them as local names too.
  if (local_.empty()) local_ = global_;
  if (global_.size() != local_.size()) global_.clear();
}

std::optional<std::wstring> KeywordList::match(std::wstring_view answer) const {
  std::wstring a = toUpper(answer);
  if (!a.empty() && a.front() == L'_') {
    a.erase(0, 1);
    const std::vector<Keyword>& names = global_.empty() ? local_ : global_;
    for (const Keyword& k : names)
      if (matches(k, a)) return k.name;
    return std::nullopt;
  }
  for (size_t i = 0; i < local_.size(); ++i)
    if (matches(local_[i], a)) return global_.empty() ? local_[i].name : global_[i].name;
  return std::nullopt;
}

}  // namespace zyn::input

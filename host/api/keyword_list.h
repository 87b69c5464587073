// The keyword list of an initget: parsing it and matching an answer against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn::input {

class KeywordList {
 public:
  KeywordList() = default;
  explicit KeywordList(std::wstring_view text);

  bool empty() const { return local_.empty(); }
  // The keyword an answer stands for, as the list gives it (the global name when the list has
  // global names), or nothing. Letter case is ignored; "_" before an answer matches the global
  // names.
  std::optional<std::wstring> match(std::wstring_view answer) const;

 private:
  struct Keyword {
    std::wstring name;      // as given
    std::wstring upper;     // in capitals
    size_t required = 0;    // the leading letters an answer must have
    std::wstring capitals;  // the abbreviation alone ("X" of "eXit")
  };
  static Keyword make(std::wstring_view word);
  static bool matches(const Keyword& k, const std::wstring& upperAnswer);

  std::vector<Keyword> local_;
  std::vector<Keyword> global_;
};

}  // namespace zyn::input

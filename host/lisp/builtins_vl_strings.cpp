// String built-ins of the vl- family that look at single characters: vl-string-position
// vl-string-mismatch vl-string-elt. Positions and character codes are UTF-16 code units, as
// LISP programs count characters.
#include <cstddef>
#include <cwctype>
#include <string>

#include "lisp/builtin.h"
#include "lisp/utf16_text.h"

namespace zyn::lisp {

namespace {

// A start position as given; a negative one counts as the first character.
size_t startPosition(const Args& args, size_t i) {
  if (args[i].isNil()) return 0;
  int32_t pos = args.integer(i);
  return pos < 0 ? 0 : static_cast<size_t>(pos);
}

// (vl-string-position code string [start [from-end]]): the index of the character, searched
// from start to the end, or with from-end from the last character back to start.
Value vlStringPositionOf(Args& args) {
  args.expect(2, 4);
  int32_t code = args.integer(0);
  std::u16string s = toUtf16Units(args.string(1));
  size_t start = startPosition(args, 2);
  bool fromEnd = !args[3].isNil();
  if (start >= s.size()) return Value();
  if (fromEnd) {
    for (size_t i = s.size(); i-- > start;)
      if (static_cast<int32_t>(s[i]) == code) return Value::integer(static_cast<int32_t>(i));
    return Value();
  }
  for (size_t i = start; i < s.size(); ++i)
    if (static_cast<int32_t>(s[i]) == code) return Value::integer(static_cast<int32_t>(i));
  return Value();
}

char16_t folded(char16_t c) { return static_cast<char16_t>(std::towupper(static_cast<wint_t>(c))); }

// (vl-string-mismatch str1 str2 [pos1 pos2 ignore-case]): how many characters the strings
// have in common from the two positions on.
Value vlStringMismatchOf(Args& args) {
  args.expect(2, 5);
  std::u16string a = toUtf16Units(args.string(0));
  std::u16string b = toUtf16Units(args.string(1));
  size_t i = startPosition(args, 2);
  size_t j = startPosition(args, 3);
  bool ignoreCase = !args[4].isNil();
  int32_t same = 0;
  for (; i < a.size() && j < b.size(); ++i, ++j, ++same) {
    bool equal = ignoreCase ? folded(a[i]) == folded(b[j]) : a[i] == b[j];
    if (!equal) break;
  }
  return Value::integer(same);
}

// (vl-string-elt string position): the code of the character at the position, from 0.
Value vlStringEltOf(Args& args) {
  args.expect(2);
  std::u16string s = toUtf16Units(args.string(0));
  int32_t pos = args.integer(1);
  if (pos < 0 || static_cast<size_t>(pos) >= s.size())
    raiseBadValue(L"string position out of range", args[1]);
  return Value::integer(s[static_cast<size_t>(pos)]);
}

}  // namespace

ZYN_LISP_BUILTIN(L"vl-string-position", vlStringPositionOf);
ZYN_LISP_BUILTIN(L"vl-string-mismatch", vlStringMismatchOf);
ZYN_LISP_BUILTIN(L"vl-string-elt", vlStringEltOf);

}  // namespace zyn::lisp

// Reading and printing: what AutoLISP reads from text and how its printer writes each value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lisp/builtin.h"
#include "lisp/printer.h"
#include "lisp/reader.h"
#include "lisp/symbols.h"
#include "lisp_test_support.h"
#include "platform/utf8.h"

namespace {

using zyn::lisptest::Case;
using zyn::lisptest::LispHost;

// Pins down how source text becomes Lisp values and how values become text again. Most tests hand
// a LispHost tables of source, expected printed result and reason, so the reader, evaluator and
// printer are checked together; the others drive the symbol table, the readers or the real
// formatter directly. Each test builds its own host or table, so no definition passes from one
// test to another. Within a test the state carries on: later evaluations see variables set earlier
// and must still work after an input error.
TEST(Reader, AtomsAndLists) {
  LispHost lisp;
  // Nine digits always fit an integer, since 999999999 is below 2147483647; from ten digits on the
  // value decides. 1000000000 stays an integer, while 4294967296 is 2 to the 32nd and would wrap
  // to 0 if it were cut to 32 bits. Leading zeros must not count towards the digits, and the sign
  // must be known before the range is judged, because -2147483648 fits and 2147483648 does not.
  zyn::lisptest::expectCases(lisp, {
      {"42", "42", "an integer reads as itself"},
      {"-7", "-7", "a sign belongs to the number"},
      {"+7", "7", "a plus sign too"},
      {"2147483647", "2147483647", "the largest 32-bit integer is still an integer"},
      {"2147483648", "2.14748e+009", "a larger integer is read as a real, as AutoLISP reads it"},
      {"-2147483648", "-2147483648", "the smallest 32-bit integer is still an integer"},
      {"-2147483649", "-2.14748e+009", "one below it is a real"},
      {"007", "7", "leading zeros add nothing"},
      {"-00000000000000000000000012", "-12", "however many there are: the number is still small"},
      {"999999999", "999999999", "nine digits"},
      {"000000000", "0", "nine zeros are zero"},
      {"1000000000", "1000000000", "ten digits, still within 32 bits"},
      {"4294967296", "4.29497e+009", "ten digits beyond 32 bits make a real"},
      {"(type 123456789)", "INT", "nine digits are always an integer"},
      {"(type 00000000000000000000000012)", "INT", "and so still an integer"},
      {"1234567890123456789012", "1.23457e+021", "a number of many digits is a real"},
      {"1.5", "1.5", "a real with a fraction"},
      {".5", "0.5", "a fraction without the integer part"},
      {"1.", "1.0", "a point with nothing after it is a real"},
      {"1e3", "1000.0", "an exponent makes a real"},
      {"2.5E-1", "0.25", "exponent letter in either case, with a sign"},
      {"'abc", "ABC", "symbols are read case-insensitively and print in upper case"},
      {"'1+", "1+", "a token that is not a number is a symbol"},
      {"'a.b", "A.B", "a point inside a token does not split it"},
      {"nil", "nil", "nil reads as the empty list"},
      {"'NiL", "nil", "in any letter case"},
      {"'nils", "NILS", "a longer name that begins with nil is a symbol"},
      {"'ni", "NI", "and so is a shorter one"},
      {"(eq 'Setq 'SETQ)", "T", "one symbol whatever the letter case"},
      {"t", "T", "T is itself"},
      {"'(1 2 (3 4) \"x\")", "(1 2 (3 4) \"x\")", "nested lists"},
      {"'()", "nil", "the empty list is nil"},
      {"'(1 2 . 3)", "(1 2 . 3)", "an improper list"},
      {"'(1 . (2 3))", "(1 2 3)", "a dotted list whose cdr is a list is that list"},
      {"''a", "(QUOTE A)", "quote is read as (quote x) and not abbreviated when printed"},
  });
}

// The symbol table grows as names come: every name read before stays the one symbol of that
// name, in whatever letter case it is written.
TEST(Symbols, EveryNameKeepsItsOneSymbolAsTheTableGrows) {
  zyn::lisp::SymbolTable table;
  // Entry i is the symbol first made for number i. The pointers are kept while the table grows, so
  // growth must not move or replace a symbol.
  std::vector<zyn::lisp::Symbol*> made;
  // All names go in before any is looked up again, so the checks below run against the fully grown
  // table.
  for (int i = 0; i < 5000; ++i) made.push_back(table.intern(L"name-" + std::to_wstring(i)));
  for (int i = 0; i < 5000; ++i) {
    const std::wstring upper = L"NAME-" + std::to_wstring(i);
    // Interning a name that is already there must return its symbol and add nothing; the count at
    // the end depends on that too.
    ASSERT_EQ(table.intern(upper), made[size_t(i)]) << "the same name in capitals: " << i;
    ASSERT_EQ(table.find(L"Name-" + std::to_wstring(i)), made[size_t(i)]) << i;
    ASSERT_EQ(made[size_t(i)]->name, upper) << "a symbol is named in capitals";
  }
  // The last name made is name-4999. A lookup must not create what it fails to find, or the count
  // below would come out too high.
  EXPECT_EQ(table.find(L"name-5000"), nullptr) << "a name never read has no symbol";
  EXPECT_EQ(table.intern(L"t"), zyn::lisp::symbolT()) << "T is the one shared symbol";
  EXPECT_EQ(table.find(L"T"), zyn::lisp::symbolT());
  // This adds TT, a real entry that the count below includes: a name that merely begins with T is
  // not the shared symbol.
  EXPECT_NE(table.intern(L"tt"), zyn::lisp::symbolT());
  int count = 0;
  table.forEach([&](zyn::lisp::Symbol&) { ++count; });
  EXPECT_EQ(count, 5000 + 1) << "the names above and TT; T is not in the table";
}

// The forms of a source, as prin1 prints them, separated by " | ".
template <class Unit>
std::string formsRead(zyn::lisp::SymbolTable& table, std::basic_string_view<Unit> source) {
  // The quote symbol comes from the same table as the names, so 'a prints as (QUOTE A) with a
  // symbol of that table. The reader works on a view, so the caller's text has to live until this
  // function returns; the result is a string of its own.
  zyn::lisp::BasicReader<Unit> reader(table, table.intern(L"quote"), source);
  std::string forms;
  // One value is filled anew by each successful read, and the loop ends when next returns false.
  // The separator goes in only once there is text before it, so two forms give "(X) | Y" and a
  // single form has no separator.
  zyn::lisp::Value form;
  while (reader.next(form)) forms += (forms.empty() ? "" : " | ") + zyn::toUtf8(zyn::lisp::prin1Text(form));
  return forms;
}

// A file that is UTF-8 all through is read in its own bytes; text typed or passed to read is
// read in wide characters. Both read every source alike.
TEST(Reader, Utf8BytesReadAsTheirWideText) {
  // The bytes of these literals go to the byte reader as they stand, so they must be compiled as
  // UTF-8. Names of eight and nine characters lie on either side of the limit for a name held in
  // one word. The parentheses inside the comments are left unclosed on purpose: a reader that took
  // one for a list would swallow the forms after it.
  const Case cases[] = {
      {"abc", "ABC", "a short name, in capitals"},
      {"AbCdEfGh", "ABCDEFGH", "eight characters, the longest name held in one word"},
      {"abcdefghi", "ABCDEFGHI", "nine characters, a name looked up by its text"},
      {"`az{ @AZ[", "`AZ{ | @AZ[", "only a to z change case: the characters around them stay"},
      {"nil NiL nil8 ni", "nil | nil | NIL8 | NI", "nil in any case is the empty list; longer and shorter names are symbols"},
      {"t", "T", "T"},
      {"墙体 a墙 abcdefgh墙", "墙体 | A墙 | ABCDEFGH墙", "names with characters beyond ASCII, with and without ASCII"},
      {"\"墙体\"", "\"墙体\"", "a string of Chinese characters"},
      {"\"a\\墙b\"", "\"a墙b\"", "an escaped character beyond ASCII stands for itself, all its bytes"},
      {"\"\\101墙\\n体\"", "\"A墙\\n体\"", "escapes between characters beyond ASCII"},
      {"\"𝄞\"", "\"𝄞\"", "a character of four UTF-8 bytes is one character"},
      {"12 -3 1.5 1e3 +", "12 | -3 | 1.5 | 1000.0 | +", "numbers, and a sign alone is a symbol"},
      {"(a . b) '(墙 . 1)", "(A . B) | (QUOTE (墙 . 1))", "dotted pairs and quote"},
      {"; 注释 (\n(x) ;| 块 ( |; y", "(X) | Y", "comments with characters beyond ASCII open nothing"},
      {"(list 'a\"b\")", "(LIST (QUOTE A) \"b\")", "quotes end tokens"},
  };
  for (const Case& c : cases) {
    const std::string utf8 = c.source;
    // Each reader gets a fresh table. With a shared one, the second reader would find the symbols
    // the first had made, and a difference in how it makes names could go unnoticed.
    zyn::lisp::SymbolTable wideTable, byteTable;
    EXPECT_EQ(formsRead<wchar_t>(wideTable, zyn::fromUtf8(utf8)), c.expected) << "wide: " << c.reason;
    EXPECT_EQ(formsRead<char>(byteTable, utf8), c.expected) << "UTF-8: " << c.reason;
  }
}

// A name read from bytes is the symbol that the same name interned by its wide text is.
TEST(Reader, Utf8NamesAreTheSymbolsOfTheirWideNames) {
  // One table serves both ways of naming here, unlike in the test above, because the point is that
  // they meet in the same symbol.
  zyn::lisp::SymbolTable table;
  zyn::lisp::Utf8Reader reader(table, table.intern(L"quote"), "Wall abcdefgh ABCDEFGHI 墙体 T");
  // In the order of the source, but mostly in the other letter case, so that folding is tested as
  // well. The lengths cover a short name, eight and nine characters, a name beyond ASCII, and T.
  const wchar_t* names[] = {L"WALL", L"ABCDEFGH", L"abcdefghi", L"墙体", L"t"};
  for (const wchar_t* name : names) {
    zyn::lisp::Value form;
    ASSERT_TRUE(reader.next(form));
    // The type is asserted first, so that asSymbol is asked only of a symbol.
    ASSERT_EQ(form.type(), zyn::lisp::Type::Sym);
    // The reader has already made the symbol from bytes. If the wide name led to a different slot,
    // intern would make a second symbol and the pointers would differ.
    EXPECT_EQ(form.asSymbol(), table.intern(name)) << zyn::toUtf8(name);
  }
}

// Short ASCII names are kept packed in a word, others by their text: a name is never mistaken
// for another across the two, nor for one that differs only by a NUL character.
TEST(Symbols, NamesHeldInAWordAndByTheirTextStayApart) {
  zyn::lisp::SymbolTable table;
  // The names with a NUL give their length, since a string built from a bare pointer would stop at
  // the NUL and turn "A\0" into "A". All are in capitals already, so that each symbol's name can
  // be compared unchanged. The order matters: entries 3 and 4 are used by index below.
  const std::wstring names[] = {L"A", std::wstring(L"A\0", 2), std::wstring(L"\0A", 2), L"ABCDEFGH",
                                L"ABCDEFGHI", L"ABCDEFG", L"墙", L"A墙", L"NIL"};
  std::vector<zyn::lisp::Symbol*> made;
  for (const std::wstring& name : names) made.push_back(table.intern(name));
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->name, names[i]) << "the symbol keeps its own name";
    EXPECT_EQ(table.find(names[i]), made[i]) << zyn::toUtf8(names[i]);
    // Each symbol is compared with all those before it, so the nine names give 36 pairs, with
    // every pair checked once.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(made[i], made[j]) << zyn::toUtf8(names[i]) << " and " << zyn::toUtf8(names[j]);
  }
  EXPECT_EQ(table.intern(L"abcdefgh"), made[3]) << "folded to capitals in either form";
  EXPECT_EQ(table.intern(L"abcdefghi"), made[4]);
}

TEST(Reader, StringEscapes) {
  LispHost lisp;
  // Raw literals pass the backslashes on to the Lisp reader untouched. In "\1010" the escape takes
  // 101, which is A, and leaves the 0, so the length is 2. The case that spans lines is an
  // ordinary literal, so its \n is a real line feed: 8 + 1 + 8 = 17.
  zyn::lisptest::expectCases(lisp, {
      {R"((strlen "a\\b"))", "3", "\\\\ is one backslash"},
      {R"((strlen "\""))", "1", "\\\" is one quote"},
      {R"((= "\n" "\012"))", "T", "\\n is line feed, octal 012"},
      {R"((= "\r" "\015"))", "T", "\\r is carriage return"},
      {R"((= "\t" "\011"))", "T", "\\t is tab"},
      {R"((= "\e" "\033"))", "T", "\\e is escape"},
      {R"((= "\101" "A"))", "T", "three octal digits give the character with that code"},
      {R"((strlen "\1010"))", "2", "at most three digits belong to an octal escape"},
      {R"((= "\q" "q"))", "T", "an unknown escape stands for the character itself"},
      {"(strlen \"line one\nline two\")", "17", "a string may span lines"},
      {R"((strlen "ab\ncd"))", "5", "an escape after plain text: two, one and two characters"},
      {R"((= "ab\101" "abA"))", "T", "the text before an escape is kept"},
      {R"((strlen ""))", "0", "the empty string"},
  });
}

TEST(Reader, CommentsAreSkipped) {
  LispHost lisp;
  // The trailing comment has no line feed after it, so the end of the input must end a comment
  // too. In the block comment case the text after |; has to be read as code again, or the 2 and
  // the closing paren would be lost.
  zyn::lisptest::expectCases(lisp, {
      {"(+ 1 ; the rest of this line\n 2)", "3", "; runs to the end of the line"},
      {"(+ 1 ;| inline\n over lines |; 2)", "3", ";| |; is a block comment inside an expression"},
      {"(+ 1 2) ; trailing", "3", "a comment after the last expression"},
      {"\"a;b\"", "\"a;b\"", "a semicolon inside a string is text"},
  });
}

TEST(Reader, EveryBlankSeparatesTokens) {
  LispHost lisp;
  // The C++ escapes here put real control characters into the source; the Lisp reader sees no
  // backslashes.
  zyn::lisptest::expectCases(lisp, {
      {"(+\t1\t2)", "3", "tabs"},
      {"(+\r\n1\r\n2)", "3", "carriage returns and line feeds"},
      {"(+\f1\v2)", "3", "form feeds and vertical tabs"},
      {"(+ 1   \t\n  2)", "3", "a run of mixed blanks is one separator"},
      {"(list 'a'b)", "(A B)", "a quote ends the token before it"},
      {"(list \"a\"\"b\")", "(\"a\" \"b\")", "so does a string's quote"},
      {"(+ 1;x\n2)", "3", "and a comment's semicolon"},
  });
}

// Data nested in the source is read by recursion, bounded as every recursive walk is.
TEST(Reader, DeeplyNestedDataIsReadUpToTheNestingLimit) {
  LispHost lisp;
  // nested(3) gives (length '((()))). The innermost pair is nil but still counts as an element, so
  // from two levels up the outer list has exactly one item and the expected length is 1.
  auto nested = [](int levels) {
    return "(length '" + std::string(size_t(levels), '(') + std::string(size_t(levels), ')') + ")";
  };
  EXPECT_EQ(lisp.eval(nested(10000)), "1") << "ten thousand levels are read";
  EXPECT_EQ(lisp.eval(nested(150000)), "; error: Hard error occurred *** internal stack limit reached (simulated)")
      << "past a hundred thousand levels the reader stops";
  // The depth reached by the failed read must not carry over into the next one, or even this
  // shallow list would be refused.
  EXPECT_EQ(lisp.eval(nested(3)), "1") << "and reads on afterwards";
  // (length '...): the call's list is level 1 and the quote level 2, so levels of parens put
  // the innermost list at levels + 2; a hundred thousand levels in all are read, no more.
  EXPECT_EQ(lisp.eval(nested(99998)), "1") << "the innermost list at level 100000";
  // The innermost list stands at 99999 + 2 = 100001.
  EXPECT_EQ(lisp.eval(nested(99999)), "; error: Hard error occurred *** internal stack limit reached (simulated)")
      << "one level more";
  // The atom lies one level below the innermost list, so it stands at levels + 3: 99997 gives
  // 100000, the last level allowed.
  auto withAtom = [](int levels) {
    return "(length '" + std::string(size_t(levels), '(') + "x" + std::string(size_t(levels), ')') + ")";
  };
  EXPECT_EQ(lisp.eval(withAtom(99997)), "1") << "an atom in the innermost list stands at level 100000";
  EXPECT_EQ(lisp.eval(withAtom(99998)), "; error: Hard error occurred *** internal stack limit reached (simulated)")
      << "an atom is a level of its own: here it stands at 100001, though its list alone would fit";
}

TEST(Reader, MalformedInputGivesAutoLispsMessages) {
  LispHost lisp;
  // The expected text is the message alone: in the first case (+ 1 2) is complete before the stray
  // paren, yet its 3 does not appear. One host takes all the cases, so each error must leave it
  // able to read the next source.
  zyn::lisptest::expectCases(lisp, {
      {"(+ 1 2))", "; error: extra right paren on input", "a paren closes nothing"},
      {")", "; error: extra right paren on input", "a lone closing paren"},
      {"\"abc", "; error: malformed string on input", "the string never closes"},
      {"'(1 . )", "; error: malformed list on input", "a dot with nothing after it"},
      {"'(1 . 2 3)", "; error: malformed list on input", "more than one item after a dot"},
      {"'", "; error: malformed list on input", "a quote with nothing to quote"},
  });
}

TEST(Reader, ExpressionsBeforeAnInputErrorHaveRun) {
  // Expressions are read and evaluated one at a time, so the first one takes effect.
  LispHost lisp;
  // The second form is still open when the input ends, but the setq before it has run. Reading the
  // whole source before evaluating would leave a unset, and the next check would fail.
  EXPECT_EQ(lisp.eval("(setq a 5) (+ 1"), "; error: malformed list on input");
  EXPECT_EQ(lisp.eval("a"), "5");
}

TEST(Printer, RealsWithSixSignificantDigits) {
  LispHost lisp;
  // The form is chosen after rounding. 999999.9 at six digits becomes 1000000, which has seven
  // digits before the point, so it prints as 1.0e+006, whereas 123456.0 still fits and stays
  // plain.
  zyn::lisptest::expectCases(lisp, {
      {"1.0", "1.0", "an integral real keeps .0 so that it reads back as a real"},
      {"100.0", "100.0", "also with several digits"},
      {"-2.0", "-2.0", "and with a sign"},
      {"3.14159265358979", "3.14159", "six significant digits"},
      {"123456.0", "123456.0", "six digits before the point still print in full"},
      {"1234567.0", "1.23457e+006", "seven digits switch to the exponent form, rounded"},
      {"999999.9", "1.0e+006", "rounding may carry into a new digit"},
      {"1.5e10", "1.5e+010", "AutoLISP's exponent: three digits, the fraction kept"},
      {"0.0001", "0.0001", "down to 1e-4 the plain form is used"},
      {"0.00001", "1.0e-005", "below it the exponent form, with a negative exponent"},
      {"1e-300", "1.0e-300", "three-digit exponents stay three digits"},
      {"0.0", "0.0", "zero"},
  });
}

TEST(Printer, DigitsSettingAndShortestForm) {
  // The setting is the number of significant digits; 0 asks for the shortest text that reads
  // back as the same double, switching to the exponent form where six digits would.
  struct DigitsCase {
    int digits;
    double value;
    const wchar_t* expected;
    const char* reason;
  };
  // With a setting of 3, the four integer digits of 1234 do not fit, hence 1.23e+003. With 0,
  // 1234567 needs seven digits and keeps the plain form, while 1e10 needs only one but has eleven
  // digits before the point, more than the six that are allowed in any case.
  const DigitsCase cases[] = {
      {10, 3.14159265358979, L"3.141592654", "ten significant digits"},
      {3, 1234.0, L"1.23e+003", "three digits cannot hold 1234 without an exponent"},
      {0, 0.1, L"0.1", "shortest text of 0.1"},
      {0, 1234567.0, L"1234567.0", "seven digits are needed, so the plain form holds them"},
      {0, 1e10, L"1.0e+010", "one digit needed; the exponent form as with six digits"},
      {0, 1.0 / 3.0, L"0.3333333333333333", "as many digits as reading back needs, sixteen here"},
      {0, 2.5e-7, L"2.5e-007", "small values in the exponent form"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zyn::lisp::formatReal(c.value, c.digits), c.expected) << c.reason;
}

TEST(Printer, FunctionsAndNames) {
  LispHost lisp;
  // The sixteen hex digits differ from object to object, so the text is matched by pattern;
  // MatchesRegex must match the whole string, not just part of it.
  EXPECT_THAT(lisp.eval("car"), testing::MatchesRegex("#<SUBR @[0-9a-f]{16} CAR>"));
  // Only the value of the last expression is returned, so the lone sq after the definition is what
  // gets printed.
  EXPECT_THAT(lisp.eval("(defun sq (x) (* x x)) sq"), testing::MatchesRegex("#<USUBR @[0-9a-f]{16} SQ>"));
  EXPECT_THAT(lisp.eval("(lambda (x) x)"), testing::MatchesRegex("#<USUBR @[0-9a-f]{16} -lambda->"));
  EXPECT_THAT(lisp.eval("if"), testing::MatchesRegex("#<SUBR @[0-9a-f]{16} IF>")) << "special forms are SUBRs";
}

TEST(Printer, NoValueOfPrincPrintsNothing) {
  // (princ) returns a symbol that prints nothing, which is how functions end quietly.
  LispHost lisp;
  // The host is called directly to see the list of values: one value with empty text is different
  // from no value at all.
  zyn::EvalResult r = lisp.host().eval(std::string_view("(princ)"));
  ASSERT_TRUE(r.ok);
  // Asserted rather than expected, because the next line reads the first element.
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(r.values[0], "");
  // What princ returns is still a symbol to the program; only its printed text is empty.
  EXPECT_EQ(lisp.eval("(type (princ))"), "SYM");
}

}  // namespace

// Code-page conversion: GBK and the setting, bad bytes, TAString/TUString, text-file decoding.
#include <gtest/gtest.h>

#include <string>

#include "api/platform_access.h"
#include "platform/codepage.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"
#include "platform_test_support.h"
#include "zyn_kernal.h"

namespace zyn::test {
namespace {

using platform::toNarrow;
using platform::toWide;

// In GB2312 (and so GBK) 中 is row 54, column 48 and 文 row 46, column 36; each byte is the row
// or column plus 0xA0: D6 D0 CE C4.
const std::string kZhongWenGbk = "\xD6\xD0\xCE\xC4";

TEST(Codepage, ChineseRoundTripsThroughGbk) {
  EXPECT_EQ(toNarrow(L"中文", "GBK"), kZhongWenGbk);
  EXPECT_EQ(toWide(kZhongWenGbk, "GBK"), L"中文");
  EXPECT_EQ(toNarrow(L"A中b", "GBK"), "A\xD6\xD0" "b") << "ASCII stays one byte";
  EXPECT_EQ(toWide("plain", "GBK"), L"plain");
  EXPECT_EQ(toNarrow(L"", "GBK"), "");
}

TEST(Codepage, BadBytesAndMissingCharactersNeverStopTheConversion) {
  EXPECT_EQ(toWide("a\xFF" "b", "GBK"), L"a\uFFFDb") << "0xFF begins no GBK character";
  EXPECT_EQ(toWide("a\xD6", "GBK"), L"a\uFFFD") << "a lead byte cut off at the end";
  EXPECT_EQ(toWide("\xD6\x7F" "c", "GBK"), L"\uFFFD\x7F" L"c") << "0x7F is no trail byte: the lead alone is bad";
  EXPECT_EQ(toNarrow(L"a\U0001F600b", "GBK"), "a?b") << "GBK has no emoji: '?' as Windows writes";
  std::wstring lone(1, static_cast<wchar_t>(0xD800));
  EXPECT_EQ(toNarrow(L"x" + lone, "GBK"), "x?") << "a lone surrogate is no character";
}

TEST(Codepage, OtherCodePagesAndUnknownNames) {
  // In Big5 中 is A4 A4 and 文 A4 E5.
  EXPECT_EQ(toNarrow(L"中文", "BIG5"), "\xA4\xA4\xA4\xE5");
  EXPECT_EQ(toWide("\xA4\xA4\xA4\xE5", "BIG5"), L"中文");
  EXPECT_TRUE(platform::isSupportedCodepage("GBK"));
  EXPECT_FALSE(platform::isSupportedCodepage("NO-SUCH-PAGE"));
  EXPECT_EQ(toNarrow(L"中文", "NO-SUCH-PAGE"), kZhongWenGbk) << "an unknown code page converts as GBK";
}

TEST(Codepage, TheHostsSettingChoosesTheCodePage) {
  EXPECT_EQ(currentPlatformSettings().codepage, "GBK") << "without a host";
  EXPECT_STREQ(static_cast<const char*>(TAString(L"中文")), kZhongWenGbk.c_str());
  HostOptions options = quietOptions();
  options.codepage = "BIG5";
  Host host(options);
  EXPECT_EQ(currentPlatformSettings().codepage, "BIG5");
  TAString narrow(L"中文");
  EXPECT_STREQ(narrow, "\xA4\xA4\xA4\xE5");
  TUString wide("\xA4\xA4");
  EXPECT_STREQ(wide, L"中");
}

TEST(KernalStrings, ConvertBothWays) {
  TUString wide(kZhongWenGbk.c_str());
  const wchar_t* w = wide;
  EXPECT_STREQ(w, L"中文");
  EXPECT_EQ(wide.length(), 2u);
  TAString narrow(w);
  const char* n = narrow;
  EXPECT_EQ(std::string(n), kZhongWenGbk);
  EXPECT_EQ(narrow.length(), 4u) << "bytes";
  EXPECT_STREQ(TUString(nullptr), L"");
  EXPECT_STREQ(TAString(nullptr), "");
  EXPECT_STREQ(TUString("\xD6\xD0\xCE\xC4", 2), L"中") << "a length counts bytes";
  EXPECT_STREQ(TAString(L"中文", 1), "\xD6\xD0") << "a length counts characters";
}

TEST(TextDecoding, Utf8WhenTheWholeTextIsValidElseTheCodePage) {
  const std::string utf8 = "(princ \"\xE4\xB8\xAD\xE6\x96\x87\")";  // 中文 in UTF-8
  EXPECT_EQ(platform::detectTextEncoding(utf8), platform::TextEncoding::Utf8);
  EXPECT_EQ(platform::decodeText(utf8, "GBK"), L"(princ \"中文\")");
  EXPECT_EQ(platform::decodeText("\xEF\xBB\xBF" "abc", "GBK"), L"abc") << "a byte-order mark is dropped";
  const std::string gbk = "(princ \"" + kZhongWenGbk + "\")";
  EXPECT_EQ(platform::detectTextEncoding(gbk), platform::TextEncoding::Codepage)
      << "D6 D0 cannot be UTF-8: D0 is no continuation byte";
  EXPECT_EQ(platform::decodeText(gbk, "GBK"), L"(princ \"中文\")");
  EXPECT_EQ(platform::detectTextEncoding(utf8 + "\xFF"), platform::TextEncoding::Codepage)
      << "one bad byte anywhere makes the whole file code-page text";
}

// UTF-8 of one, two, three and four bytes; the decoder tells a bad sequence at any place.
TEST(TextDecoding, EveryLengthOfUtf8AndABadSequenceAtTheEnd) {
  const std::string all = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // a é 中 😀 z
  EXPECT_EQ(platform::decodeText(all, "GBK"), L"a\u00e9\u4e2d\U0001F600z");
  EXPECT_EQ(platform::decodeText("\xEF\xBB\xBF" + all, "GBK"), L"a\u00e9\u4e2d\U0001F600z")
      << "a byte-order mark before other text is dropped too";
  EXPECT_EQ(platform::decodeText(std::string(5000, 'x') + "\xC3", "CP1252"), std::wstring(5000, L'x') + L"\u00c3")
      << "a sequence cut short at the very end makes the text code-page text";
  EXPECT_EQ(platform::decodeText("\xED\xA0\x80", "CP1252"), L"\u00ed\u00a0\u20ac")
      << "an encoded surrogate is no UTF-8: in CP1252 ED is \u00ed, A0 a no-break space and 80 the euro";
  EXPECT_EQ(fromUtf8("a\xFF" "b\xE4\xB8"), L"a\uFFFD" L"b\uFFFD\uFFFD")
      << "a byte that starts nothing becomes U+FFFD, and so does each byte of a sequence cut short";

  std::string out = "cmd: ";
  appendUtf8(out, L"a\u00e9\u4e2d\U0001F600");
  EXPECT_EQ(out, "cmd: a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80") << "appended after what is there";
  out.clear();
  appendUtf8(out, std::wstring(1, wchar_t(0xD800)) + wchar_t(0x110000));
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD") << "a surrogate and a value past U+10FFFF are written as U+FFFD";
}

// Runs of ASCII are decoded several bytes at a time: every length of run, before, between and
// after multi-byte characters, and a bad byte right after a run, decode as byte by byte.
TEST(TextDecoding, RunsOfAsciiOfEveryLengthAroundOtherCharacters) {
  for (size_t run = 0; run <= 40; ++run) {
    const std::string ascii(run, 'q');
    const std::wstring wide(run, L'q');
    const std::string utf8 = ascii + "\xE4\xB8\xAD" + ascii + "\xC3\xA9" + ascii;  // 中, é
    std::wstring out;
    ASSERT_TRUE(decodeValidUtf8(utf8, out)) << run;
    EXPECT_EQ(out, wide + L"\u4e2d" + wide + L"\u00e9" + wide) << "a run of " << run;
    EXPECT_FALSE(decodeValidUtf8(ascii + ascii + "\xFF" + ascii, out)) << "a bad byte after " << 2 * run << " ASCII";
  }
}

// Validation takes runs of ASCII and common three-byte characters on a shorter way: the
// bounds of RFC 3629 hold on it, after runs of every length.
TEST(TextDecoding, ValidationKeepsTheBoundsOfThreeByteSequences) {
  struct Sequence {
    const char* bytes;
    bool valid;
    const char* why;
  } sequences[] = {
      {"\xE0\xA0\x80", true, "U+0800, the first character of three bytes"},
      {"\xE0\x9F\xBF", false, "after E0 a second byte below A0 makes an overlong form"},
      {"\xE1\x80\x80", true, "U+1000: past E0 any continuation bytes"},
      {"\xED\x9F\xBF", true, "U+D7FF, the last before the surrogates"},
      {"\xED\xA0\x80", false, "U+D800, a surrogate"},
      {"\xEE\x80\x80", true, "U+E000, the first after the surrogates"},
      {"\xEF\xBF\xBF", true, "U+FFFF"},
      {"\xE4\xB8", false, "cut short at the end"},
      {"\xE4\x41\x80", false, "the second byte is no continuation byte"},
      {"\xE4\xB8\x41", false, "the third byte is no continuation byte"},
      {"\x80", false, "a continuation byte that continues nothing"},
  };
  for (size_t run : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(17), size_t(40)}) {
    for (const Sequence& q : sequences) {
      const std::string text = std::string(run, 'a') + q.bytes;
      std::wstring decoded;
      EXPECT_EQ(isValidUtf8(text), q.valid) << q.why << " after " << run << " ASCII";
      EXPECT_EQ(decodeValidUtf8(text, decoded), q.valid) << q.why << " after " << run << " ASCII";
    }
  }
}

TEST(TextDecoding, ReadsFilesAndReportsMissingOnes) {
  TempDir dir;
  auto file = dir.write("src.lsp", "(setq a \"" + kZhongWenGbk + "\")");
  std::wstring text;
  std::string error;
  ASSERT_TRUE(platform::readTextFile(file.string(), "GBK", &text, &error)) << error;
  EXPECT_EQ(text, L"(setq a \"中文\")");
  EXPECT_FALSE(platform::readTextFile((dir / "missing.lsp").string(), "GBK", &text, &error));
  EXPECT_NE(error.find("missing.lsp"), std::string::npos) << "the message names the file: " << error;
}

}  // namespace
}  // namespace zyn::test

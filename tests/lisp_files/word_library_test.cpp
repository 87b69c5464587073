// getword1: category names and the words of a category from a word library the test writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files_host.h"

namespace {

using files_test::DriveHost;

constexpr std::size_t kDirectory = 1200;
constexpr std::size_t kBlock = 1700;

void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// A word library laid out as the format gives it: a directory of 50 entries of 24 bytes, then
// word blocks of 100 slots of 17 bytes wherever the entries point.
class WordLibrary {
 public:
  WordLibrary() : bytes_(kDirectory, '\0') {}
  // An entry with its use field and name, pointing at a new block holding the words.
  WordLibrary& category(int entry, std::int16_t use, const std::string& name, const std::vector<std::string>& words) {
    const std::size_t block = bytes_.size();
    bytes_.resize(block + kBlock, '\0');
    for (std::size_t i = 0; i < words.size(); ++i) bytes_.replace(block + i * 17, words[i].size(), words[i]);
    return entryAt(entry, use, name, static_cast<std::int32_t>(block));
  }
  WordLibrary& entryAt(int entry, std::int16_t use, const std::string& name, std::int32_t offset) {
    const std::size_t at = static_cast<std::size_t>(entry) * 24;
    putLittleEndian(bytes_, at, static_cast<std::uint16_t>(use), 2);
    bytes_.replace(at + 2, name.size(), name);
    putLittleEndian(bytes_, at + 20, static_cast<std::uint32_t>(offset), 4);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::vector<std::string> numbered(const std::string& stem, int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(stem + std::to_string(i));
  return words;
}

std::string lispList(const std::vector<std::string>& words) {
  std::string text = "(";
  for (std::size_t i = 0; i < words.size(); ++i) text += (i ? " \"" : "\"") + words[i] + "\"";
  return text + ")";
}

struct Case {
  std::string call;
  std::string expected;
  const char* reason;
};

TEST(WordLibrary, ListsCategoriesAndWords) {
  DriveHost host;
  std::vector<std::string> full = numbered("w", 100);
  full[99] = std::string(16, 'x');  // the longest word a slot holds, with its NUL
  WordLibrary library;
  library.category(0, 2, "Doors", {"D1", "D2"})
      .category(1, 1, "Unused", {"U1"})
      .category(3, 7, "\xC3\xC5\xB4\xB0", {"\xB1\xEA\xD7\xA2", "plain"})  // 门窗 with 标注: GBK
      .category(4, 2, "Empty", {})
      .category(5, 2, "Full", full)
      .category(6, 2, "Doors", {"second"});
  host.write("words.lib", library.bytes() + "past the last block: never read");
  const Case cases[] = {
      {R"((getword1 "C:\\words.lib"))", R"(("Doors" "门窗" "Empty" "Full" "Doors"))",
       "entries whose use field is 2 or more, in directory order, widened from GBK"},
      {R"((getword1 "C:\\words.lib" "Doors"))", R"(("D1" "D2"))", "up to the first empty slot; the first entry of a name wins"},
      {R"((getword1 "C:\\words.lib" "门窗"))", R"(("标注" "plain"))", "the category through the code page"},
      {R"((getword1 "C:\\words.lib" "Unused"))", "nil", "an entry not in use is not found"},
      {R"((getword1 "C:\\words.lib" "Empty"))", "nil", "the first slot empty: no words"},
      {R"((getword1 "C:\\words.lib" "Full"))", lispList(full), "100 filled slots, not read past the 100th"},
      {R"((getword1 "C:\\words.lib" "doors"))", "nil", "names compare byte for byte"},
      {R"((getword1 "C:\\words.lib" 3))", "nil", "the category is not a string"},
      {R"((getword1 "C:\\missing.lib"))", "nil", "cannot be opened"},
      {R"((getword1 nil))", "nil", "the file is not a string"},
  };
  for (const Case& c : cases) EXPECT_EQ(host.eval(c.call), c.expected) << c.call << ": " << c.reason;
  EXPECT_EQ(host.printed(), "") << "no messages";
}

TEST(WordLibrary, EveryReadIsBoundedByTheFile) {
  DriveHost host;
  WordLibrary library;
  library.category(0, 2, "Whole", {"w"})
      .entryAt(1, 2, "Past", 1 << 20)
      .entryAt(2, 2, "Negative", -24)
      .entryAt(3, 2, "Straddles", static_cast<std::int32_t>(kDirectory + kBlock - 10))
      .entryAt(4, 2, std::string(18, 'N'), static_cast<std::int32_t>(kDirectory));
  host.write("lib.dat", library.bytes());
  host.write("short.dat", library.bytes().substr(0, kDirectory - 1));
  const Case cases[] = {
      {R"((getword1 "C:\\lib.dat" "Past"))", "nil", "an offset past the end"},
      {R"((getword1 "C:\\lib.dat" "Negative"))", "nil", "an offset before the start"},
      {R"((getword1 "C:\\lib.dat" "Straddles"))", "nil", "a block that the end of the file cuts short"},
      {R"((getword1 "C:\\lib.dat" "Whole"))", R"(("w"))", "the block that lies inside the file"},
      {"(getword1 \"C:\\\\lib.dat\" \"" + std::string(18, 'N') + "\")", R"(("w"))",
       "a name that fills its field without a NUL ends with the field"},
      {R"((getword1 "C:\\short.dat"))", "nil", "a directory one byte short"},
  };
  for (const Case& c : cases) EXPECT_EQ(host.eval(c.call), c.expected) << c.call << ": " << c.reason;
}

}  // namespace

// Fuzz target: the word library reader, on any bytes as a library file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lisp/files/word_library.h"

using namespace zyn::files;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  std::vector<std::string> names;
  const bool readable = readWordLibrary(file, nullptr, &names);
  if (readable != (size >= 1200)) __builtin_trap();  // the directory is the first 1200 bytes
  if (names.size() > 50) __builtin_trap();
  // Every name found is looked up; a word is at most one 17-byte slot without its NUL.
  for (const std::string& name : names) {
    if (name.size() > 18) __builtin_trap();
    std::rewind(file);
    std::vector<std::string> words;
    readWordLibrary(file, &name, &words);
    if (words.size() > 100) __builtin_trap();
    for (const std::string& word : words)
      if (word.empty() || word.size() > 17) __builtin_trap();
  }
  std::fclose(file);
  return 0;
}

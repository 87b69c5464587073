// Fuzz target: the slide library's directory readers, on any bytes as a library file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "lisp/slides/block_library_merge.h"
#include "lisp/slides/library_format.h"

using namespace zyn::slides;

namespace {

std::FILE* open(const uint8_t* data, size_t size) { return fmemopen(const_cast<uint8_t*>(data), size, "rb"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* file = open(data, size);
  if (file == nullptr) return 0;
  SlbEntry entry;
  for (const char* name : {"XA1", "SLIDE1", "X", ""}) {
    std::rewind(file);
    const int found = SlbFindSlide(name, file, &entry);
    if (found < 0 || found > 2) __builtin_trap();
    // A matching entry's name begins with the searched name.
    if (found == 1 && entry.name().compare(0, std::string(name).size(), name) != 0) __builtin_trap();
    if (entry.name().size() > kSlbNameFieldSize) __builtin_trap();
  }
  std::rewind(file);
  SlbCountCategory("XA", file);
  std::rewind(file);
  SlbFindStamp("36031510111234", file);
  std::rewind(file);
  std::string next;
  if (SlbNextName(&next, "YA7QWE", 'B', file) == 1 && (next.size() < 2 || next[1] != 'B')) __builtin_trap();
  std::fclose(file);
  return 0;
}

// Fuzz target: any bytes after the unifont signature, read as the small font of a text of every code.
#include <cstddef>
#include <cstring>
#include <vector>

#include "fonts_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const char* signature = "AutoCAD-86 unifont 1.0";
  if (bytes.size() >= 22) std::memcpy(bytes.data(), signature, 22);
  fonts_fuzz::writeFont("F.SHX", bytes.data(), bytes.size());
  fonts_fuzz::convert(fonts_fuzz::everyCode(), L"F", L"");
  return 0;
}

// Reading a whole file into memory, refusing folders and files over the bound.
#include "io/binary_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace zyn::io {

bool readBinaryFile(const std::string& hostPath, std::vector<uint8_t>& bytes, std::string* error, size_t limit) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot read " + hostPath + ": " + why;
    return false;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(hostPath, ec)) return fail("it is a folder");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(hostPath.c_str(), "rb"), std::fclose);
  if (!f) return fail(std::strerror(errno));
  bytes.clear();
  unsigned char buffer[65536];
  while (true) {
    size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
    if (n == 0) break;
    if (bytes.size() + n > limit) return fail("it is larger than " + std::to_string(limit >> 20) + " MB");
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (std::ferror(f.get())) return fail(std::strerror(errno));
  return true;
}

}  // namespace zyn::io

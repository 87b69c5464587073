// Whole files of this machine read as bytes, with a bound on their size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zyn::io {

// Files the host reads for pictures (slides, libraries, fonts) are small; anything larger than
// this is not one of them.
constexpr size_t kMaxPictureInputBytes = 256u << 20;

// False with a message a person can act on when the file cannot be read or is too large.
bool readBinaryFile(const std::string& hostPath, std::vector<uint8_t>& bytes, std::string* error,
                    size_t limit = kMaxPictureInputBytes);

}  // namespace zyn::io

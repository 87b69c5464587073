// Finding a font file along the host's support path.
#pragma once

#include <string>

namespace zyn::fonts {

// The full path of the file, in Windows form; false when the host finds none. Paths of any
// length the host can name are taken (the buffer is far beyond the longest path it gives).
bool findFontFile(const std::wstring& name, std::wstring& path);

}  // namespace zyn::fonts

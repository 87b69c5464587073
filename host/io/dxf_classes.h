// The classes a DXF file lists for the object and entity types that are not built into every
// reader: their C++ class, the application that defines them, their proxy flags and whether
// they are entities.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zyn::io {

struct DxfClass {
  std::wstring_view dxfName;  // 1
  std::wstring_view cppName;  // 2
  std::wstring_view app;      // 3
  int32_t proxyFlags;         // 90
  bool entity;                // 281
};

// The classes of the types a drawing of this host may hold, in the order a file lists them.
const std::vector<DxfClass>& knownClasses();

}  // namespace zyn::io

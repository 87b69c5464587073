// Enumerations of the object interface: open modes, visibility, intersection extents and the
// DXF group codes the toolkit names.
#pragma once

#include <cstdint>

namespace Adesk {
typedef int16_t Int16;
typedef uint16_t UInt16;
typedef int32_t Int32;
typedef uint32_t UInt32;
typedef int64_t Int64;
typedef uint8_t UInt8;
typedef bool Boolean;
typedef intptr_t GsMarker;
constexpr bool kFalse = false;
constexpr bool kTrue = true;
}  // namespace Adesk

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum Visibility { kVisible = 0, kInvisible = 1 };
// Which operands of intersectWith may be extended beyond their ends.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
enum DxfCode {
  kDxfInvalid = -9999,
  kDxfStart = 0,
  kDxfText = 1,
  kDxfXTextString = 3,
  kDxfLayerName = 8,
  kDxfXCoord = 10,
  kDxfReal = 40,
  kDxfColor = 62,
  kDxfInt16 = 70,
  kDxfRegAppName = 1001,
  kDxfXdAsciiString = 1000,
  kDxfXdControlString = 1002,
  kDxfXdLayerName = 1003,
  kDxfXdHandle = 1005,
  kDxfXdXCoord = 1010,
  kDxfXdReal = 1040,
  kDxfXdInteger16 = 1070,
  kDxfXdInteger32 = 1071,
};
}  // namespace AcDb

// The group classes of the entity-data functions and the value kinds of DXF group codes.
#include "lisp/entities/group_classes.h"

namespace zyn::entities {

namespace {

bool within(int code, int low, int high) { return code >= low && code <= high; }

}  // namespace

GroupClass classOf(int code) {
  if (within(code, 0, 9) || code == 1000) return GroupClass::Text;
  if (within(code, 10, 18) || within(code, 210, 239) || within(code, 1010, 1013)) return GroupClass::Point;
  if (within(code, 38, 59) || within(code, 1040, 1059)) return GroupClass::Real;
  if (within(code, 60, 79) || within(code, 170, 175) || within(code, 1060, 1079)) return GroupClass::Integer;
  return GroupClass::Name;
}

ValueKind valueKindOf(int code) {
  if (code == -1 || code == -2 || code == -5) return ValueKind::Name;
  if (code == -4 || within(code, 0, 9)) return ValueKind::Text;
  if (within(code, 10, 37) || within(code, 110, 119) || within(code, 210, 239) || within(code, 1010, 1039))
    return ValueKind::Point;
  if (within(code, 38, 59) || within(code, 140, 149) || within(code, 460, 469) || within(code, 1040, 1059))
    return ValueKind::Real;
  if (within(code, 60, 79) || within(code, 170, 179) || within(code, 270, 299) || within(code, 370, 389) ||
      within(code, 400, 409) || within(code, 1060, 1070))
    return ValueKind::Short;
  if (within(code, 90, 99) || within(code, 420, 429) || within(code, 440, 459) || code == 1071)
    return ValueKind::Long;
  if (within(code, 160, 169)) return ValueKind::Int64;
  if (within(code, 310, 319) || code == 1004) return ValueKind::Binary;
  if (within(code, 330, 369) || within(code, 390, 399) || within(code, 480, 481)) return ValueKind::Name;
  if (within(code, 100, 105) || within(code, 300, 309) || within(code, 320, 329) || within(code, 410, 419) ||
      within(code, 430, 439) || within(code, 470, 479) || code == 999 || within(code, 1000, 1009))
    return ValueKind::Text;
  return ValueKind::None;
}

}  // namespace zyn::entities

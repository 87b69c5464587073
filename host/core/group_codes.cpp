// The table of group-code ranges and their kinds.
#include "core/group_codes.h"

#include <array>

namespace zyn {

namespace {

struct Range {
  int first, last;
  GroupCodeKind kind;
};

using K = GroupCodeKind;

// Each range as the DXF reference lists its value type, with the codes that hold points in a
// result buffer: 10-18, 110-112, 210-219 and 1010-1013. The Y and Z codes of those points
// (20-37, 120-139, 220-239, 1020-1033) are absorbed by the filers; on their own they are reals.
constexpr Range kRanges[] = {
    {-4, -4, K::String},      // a selection filter's conditional operator
    {-3, -3, K::None},        // the start of extended data
    {-2, -1, K::ObjectName},  // entity names
    {0, 4, K::String},
    {5, 5, K::OwnHandle},
    {6, 9, K::String},
    {10, 18, K::Point},
    {19, 59, K::Real},  // 19 stands alone: 39 is the thickness, not its Z; 38 elevation; 50-59 angles
    {60, 79, K::Int16},
    {90, 99, K::Int32},
    {100, 102, K::String},
    {105, 105, K::OwnHandle},
    {110, 112, K::Point},  // the UCS origin and axes
    {113, 149, K::Real},
    {160, 169, K::Int64},
    {170, 179, K::Int16},
    {210, 219, K::Point},  // the extrusion direction (210); a leader's directions (211-213)
    {220, 239, K::Real},
    {270, 289, K::Int16},
    {290, 299, K::Bool},
    {300, 309, K::String},
    {310, 319, K::Binary},
    {320, 329, K::String},  // handles taken as they are, never translated
    {330, 369, K::ObjectName},
    {370, 389, K::Int16},
    {390, 399, K::ObjectName},
    {400, 409, K::Int16},
    {410, 419, K::String},
    {420, 429, K::Int32},
    {430, 439, K::String},
    {440, 459, K::Int32},
    {460, 469, K::Real},
    {470, 479, K::String},
    {480, 481, K::ObjectName},
    {999, 999, K::String},  // a comment
    {1000, 1003, K::String},  // xdata text, application name, control string, layer name
    {1004, 1004, K::Binary},
    {1005, 1009, K::String},  // 1005 an xdata handle, kept as its hexadecimal text
    {1010, 1013, K::Point},   // the xdata points: position, world position, displacement, direction
    {1014, 1059, K::Real},    // no xdata point uses 1014-1019
    {1060, 1070, K::Int16},
    {1071, 1071, K::Int32},
};

constexpr int kLowest = -4;
constexpr int kHighest = 1071;

constexpr std::array<GroupCodeKind, kHighest - kLowest + 1> buildLookup() {
  std::array<GroupCodeKind, kHighest - kLowest + 1> table{};
  for (GroupCodeKind& k : table) k = K::None;
  for (const Range& r : kRanges)
    for (int code = r.first; code <= r.last; ++code) table[code - kLowest] = r.kind;
  return table;
}

constexpr auto kLookup = buildLookup();

}  // namespace

GroupCodeKind groupCodeKind(int code) {
  if (code < kLowest || code > kHighest) return K::None;
  return kLookup[code - kLowest];
}

}  // namespace zyn

// Angles that a DXF file holds in degrees while entity lists hold radians.
#include "db/dxf_angles.h"

#include <numbers>

namespace zyn::db {

namespace {

struct AngleGroups {
  std::wstring_view type;
  int codes[2];
};

// Rotation (50) and obliquing (51) of texts, the arc's end angles, an insertion's rotation, a
// point's X axis, a vertex's curve-fit tangent, a text style's obliquing angle.
constexpr AngleGroups kAngles[] = {
    {L"ARC", {50, 51}},    {L"TEXT", {50, 51}},   {L"ATTRIB", {50, 51}}, {L"ATTDEF", {50, 51}},
    {L"INSERT", {50, 0}},  {L"POINT", {50, 0}},   {L"VERTEX", {50, 0}},  {L"SHAPE", {50, 51}},
    {L"STYLE", {50, 0}},
};

void convert(std::wstring_view type, Groups& groups, double factor) {
  for (Group& g : groups) {
    if (!isDegreesInFile(type, g.code)) continue;
    if (auto* d = std::get_if<double>(&g.value)) *d *= factor;
  }
}

}  // namespace

bool isDegreesInFile(std::wstring_view type, int code) {
  for (const auto& a : kAngles)
    if (a.type == type) return code == a.codes[0] || (a.codes[1] != 0 && code == a.codes[1]);
  return false;
}

bool hasDegreesInFile(std::wstring_view type) {
  for (const auto& a : kAngles)
    if (a.type == type) return true;
  return false;
}

void anglesToRadians(std::wstring_view type, Groups& groups) { convert(type, groups, std::numbers::pi / 180.0); }

void anglesToDegrees(std::wstring_view type, Groups& groups) { convert(type, groups, 180.0 / std::numbers::pi); }

}  // namespace zyn::db

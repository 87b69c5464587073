// The subset of DXF that R12 programs read.
#include "io/dxf_r12.h"

#include <algorithm>

namespace zyn::io {

namespace {

bool isR12Code(int code) {
  if (code < 100) return true;  // (5 in a body is a dimension style's arrow block, not a handle)
  if (code >= 140 && code <= 147) return true;  // dimension style reals
  if (code >= 170 && code <= 178) return true;  // dimension style integers
  if (code >= 210 && code <= 239) return true;  // extrusion
  return code >= 1000 && code <= 1071;          // extended data
}

}  // namespace

bool isR12EntityType(std::wstring_view type) {
  static constexpr std::wstring_view kTypes[] = {
      L"LINE",   L"POINT", L"CIRCLE",   L"ARC",    L"TRACE",     L"SOLID",  L"TEXT",   L"SHAPE",    L"INSERT",
      L"ATTDEF", L"ATTRIB", L"POLYLINE", L"VERTEX", L"SEQEND",    L"3DFACE", L"DIMENSION", L"VIEWPORT"};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

db::Groups r12Body(const db::Groups& body) {
  db::Groups out;
  int depth = 0;  // inside 102 { ... } groups of applications
  for (const db::Group& g : body) {
    if (g.code == 102) {
      const std::wstring* s = g.str();
      depth += s && !s->empty() && s->front() == L'{' ? 1 : -1;
      continue;
    }
    if (depth > 0 || !isR12Code(g.code)) continue;
    out.push_back(g);
  }
  return out;
}

bool isR12HeaderValue(const db::Groups& groups) {
  return !groups.empty() && std::all_of(groups.begin(), groups.end(), [](const db::Group& g) {
    return g.code < 100 && g.code != 5;
  });
}

}  // namespace zyn::io

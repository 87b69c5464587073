// The groups of R2018 that R2000 lacks, with the values of a new drawing.
#include "io/dxf_r2018.h"

#include <algorithm>

namespace zyn::io {

using db::Group;
using db::Groups;

namespace {

Groups real(int code, double v) { return {Group(code, v)}; }
Groups integer(int code, int32_t v) { return {Group(code, v)}; }
Groups text(int code, const wchar_t* v) { return {Group(code, std::wstring(v))}; }

bool has(const Groups& body, int code) {
  return std::any_of(body.begin(), body.end(), [code](const Group& g) { return g.code == code; });
}

}  // namespace

const std::vector<HeaderVariable>& r2018HeaderDefaults() {
  // Angles in radians, as the header holds them; colours 256 by layer, 257 by viewport.
  static const std::vector<HeaderVariable> defaults = {
      {L"$REQUIREDVERSIONS", {Group(160, int64_t(0))}},
      {L"$DIMFXL", real(40, 1.0)},
      {L"$DIMFXLON", integer(70, 0)},
      {L"$DIMJOGANG", real(40, 0.785398163397448)},  // 45 degrees
      {L"$DIMTFILL", integer(70, 0)},
      {L"$DIMTFILLCLR", integer(70, 0)},
      {L"$DIMARCSYM", integer(70, 0)},
      {L"$DIMLTYPE", text(6, L"")},
      {L"$DIMLTEX1", text(6, L"")},
      {L"$DIMLTEX2", text(6, L"")},
      {L"$DIMTXTDIRECTION", integer(70, 0)},
      {L"$SORTENTS", integer(280, 127)},
      {L"$INDEXCTL", integer(280, 0)},
      {L"$HIDETEXT", integer(280, 1)},
      {L"$XCLIPFRAME", integer(280, 0)},
      {L"$HALOGAP", integer(280, 0)},
      {L"$OBSCOLOR", integer(70, 257)},
      {L"$OBSLTYPE", integer(280, 0)},
      {L"$INTERSECTIONDISPLAY", integer(280, 0)},
      {L"$INTERSECTIONCOLOR", integer(70, 257)},
      {L"$DIMASSOC", integer(280, 2)},
      {L"$PROJECTNAME", text(1, L"")},
      {L"$CAMERADISPLAY", integer(290, 0)},
      {L"$LENSLENGTH", real(40, 50.0)},
      {L"$CAMERAHEIGHT", real(40, 0.0)},
      {L"$STEPSPERSEC", real(40, 24.0)},
      {L"$STEPSIZE", real(40, 100.0)},
      {L"$3DDWFPREC", real(40, 2.0)},
      {L"$PSOLWIDTH", real(40, 0.005)},
      {L"$PSOLHEIGHT", real(40, 0.08)},
      {L"$LOFTANG1", real(40, 1.5707963267949)},  // 90 degrees
      {L"$LOFTANG2", real(40, 1.5707963267949)},
      {L"$LOFTMAG1", real(40, 0.0)},
      {L"$LOFTMAG2", real(40, 0.0)},
      {L"$LOFTPARAM", integer(70, 7)},
      {L"$LOFTNORMALS", integer(280, 1)},
      {L"$LATITUDE", real(40, 37.795)},
      {L"$LONGITUDE", real(40, -122.394)},
      {L"$NORTHDIRECTION", real(40, 0.0)},
      {L"$TIMEZONE", integer(70, -8000)},
      {L"$LIGHTGLYPHDISPLAY", integer(280, 1)},
      {L"$TILEMODELIGHTSYNCH", integer(280, 1)},
      {L"$SOLIDHIST", integer(280, 0)},
      {L"$SHOWHIST", integer(280, 1)},
      {L"$DWFFRAME", integer(280, 2)},
      {L"$DGNFRAME", integer(280, 2)},
      {L"$REALWORLDSCALE", integer(290, 1)},
      {L"$INTERFERECOLOR", integer(62, 256)},
      {L"$CSHADOW", integer(280, 0)},
      {L"$SHADOWPLANELOCATION", real(40, 0.0)},
  };
  return defaults;
}

Groups maintenanceVersionFor(bool r2018, const Groups& groups) {
  int32_t version = 0;
  for (const Group& g : groups)
    if (g.code == 70 || g.code == 90) version = static_cast<int32_t>(g.integer());
  if (!r2018) version = std::clamp(version, int32_t(-32768), int32_t(32767));
  return {Group(r2018 ? 90 : 70, version)};
}

Groups r2018Class(const Groups& klass) {
  if (has(klass, 91)) return klass;
  Groups out;
  out.reserve(klass.size() + 1);
  for (const Group& g : klass) {
    out.push_back(g);
    if (g.code == 90) out.emplace_back(91, int32_t(0));
  }
  return out;
}

bool completedInR2018(std::wstring_view type) { return type == L"BLOCK_RECORD" || type == L"LAYOUT"; }

void completeForR2018(std::wstring_view type, Groups& body) {
  if (type == L"BLOCK_RECORD") {
    // Unitless, explodable, scaled freely.
    if (!has(body, 70)) body.emplace_back(70, int32_t(0));
    if (!has(body, 280)) body.emplace_back(280, int32_t(1));
    if (!has(body, 281)) body.emplace_back(281, int32_t(0));
    return;
  }
  if (type != L"LAYOUT") return;
  // The plot settings end with their flags (70), paper units (72), rotation (73), plot type
  // (74), style sheet (7) and standard scale (75); shading as displayed, at normal
  // resolution, 300 dots per inch follows.
  auto scale = std::find_if(body.begin(), body.end(), [](const Group& g) { return g.code == 75; });
  // (The layout's own part has a 76 of its own, its UCS's orthographic type.)
  if (scale == body.end() || (scale + 1 != body.end() && scale[1].code == 76)) return;
  body.insert(scale + 1, {Group(76, int32_t(0)), Group(77, int32_t(2)), Group(78, int32_t(300))});
}

}  // namespace zyn::io

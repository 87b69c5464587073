// Object snaps: the point of an entity that a mode finds near a picked point, within the
// aperture box (aperture pixels on each side of the point, in the display plane).
//
// The entities are those whose curves pass through the box. Endpoint, midpoint and centre are
// those of the segment or arc the box touches, wherever that point lies; intersection (of two
// entities, or where a polyline crosses itself) and nearest must lie in the box; perpendicular is the foot from lastpoint onto the touched
// segment's line or arc's circle. Of the points found the one nearest to the pick wins, and
// nearest counts only when no other mode found a point.
#pragma once

#include <optional>
#include <string_view>

#include "adsdef.h"
#include "editor/coordinates.h"

namespace zyn::editor {

class Editor;

// Mode bits, as osmode holds them.
enum SnapMode : unsigned {
  kSnapEnd = 1,
  kSnapMid = 2,
  kSnapCen = 4,
  kSnapInt = 32,
  kSnapPer = 128,
  kSnapNea = 512,
  kSnapOff = 16384,  // osmode: running snaps switched off
};
constexpr unsigned kSnapModes = kSnapEnd | kSnapMid | kSnapCen | kSnapInt | kSnapPer | kSnapNea;

// The modes of a comma list ("_end,int", "endp", "none"); nothing when a name is unknown.
std::optional<unsigned> parseSnapModes(std::wstring_view text);

// The snapped point (UCS) for a pick (UCS), or nothing.
std::optional<Point3> objectSnap(Editor& editor, const Point3& pick, unsigned modes);
// acedOsnap on the editor's drawing: RTERROR for an unknown mode or no point found.
int osnapPoint(Editor& editor, const ads_point pt, const ACHAR* mode, ads_point result);

// A picked point with the running snaps of osmode applied: the snapped point, or the pick
// itself when the snaps are off or find nothing. Point input calls it for each picked point.
Point3 applyRunningSnaps(Editor& editor, const Point3& pick);

}  // namespace zyn::editor

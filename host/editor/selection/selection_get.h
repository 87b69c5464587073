// Choosing entities by where they lie: windows, crossings, fences and picks in the display
// plane, exact for lines, arcs, circles and polylines and by extents for other entities. Points
// are in the UCS. Results run from the newest entity to the oldest.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/database.h"
#include "editor/selection/entity_curves.h"

namespace zyn::editor {

class Editor;
class SelectionFilter;

// The editor's view of the drawing for selection and snaps: the display plane and the systems.
struct SelectionView {
  explicit SelectionView(Editor& editor);
  Editor& editor;
  db::Database& db;
  Frame ucs, dcs;
  bool plan;  // the view looks along the Z axis, so that display X and Y are world X and Y turned
  db::ObjectId layout;  // the block record of the layout whose entities are chosen

  Point3 toPlane(const Point3& ucsPoint) const { return dcs.fromWorld(ucs.toWorld(ucsPoint)); }
  Point3 planeToUcs(const Point3& planePoint) const { return ucs.fromWorld(dcs.toWorld(planePoint)); }
  // Half the size of a box of this many pixels, in drawing units.
  double pixels(double count) const;

  // Entities of the layout whose extents may meet the plane rectangle (from the spatial index).
  std::vector<db::ObjectId> near(const Rect& planeRect) const;
  // An entity that a graphical selection may choose: in the layout, not erased, on a layer
  // that is on and thawed.
  bool selectable(const db::Object& entity) const;
  // The entity's curves in the plane; false for an entity judged by its extents, whose plane
  // box is given instead.
  bool curves(const db::Object& entity, std::vector<PlanePiece>& pieces, Rect& box) const;

 private:
  // Whether a layer of this name shows its entities; what one view has looked up it keeps, since
  // the layers do not change while it chooses. shared: the entity's own copy of the name (the
  // entities of a drawing read from a file share their layer names).
  bool layerShows(std::wstring_view layer, const std::wstring* shared = nullptr) const;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>{}(name); }
  };
  mutable std::unordered_map<std::wstring, bool, NameHash, std::equal_to<>> layersSeen_;
  mutable const std::wstring* lastShared_ = nullptr;  // the text the last answer was for
  mutable bool lastShows_ = false;
  mutable std::vector<WorldPiece> worldPieces_;  // kept between calls of curves for its storage
};

enum class WindowKind { Window, Crossing };

std::vector<db::ObjectId> selectWindow(Editor& editor, const Point3& a, const Point3& b, WindowKind kind,
                                       const SelectionFilter* filter);
// Inside the polygon of the points (Window), or inside or crossing its edges (Crossing).
std::vector<db::ObjectId> selectPolygon(Editor& editor, const std::vector<Point3>& points, WindowKind kind,
                                        const SelectionFilter* filter);
std::vector<db::ObjectId> selectFence(Editor& editor, const std::vector<Point3>& points, const SelectionFilter* filter);
// The newest entity that passes within the pick box (pickbox pixels) of the point, if any.
std::vector<db::ObjectId> selectAtPoint(Editor& editor, const Point3& point, const SelectionFilter* filter);
// Every main entity of model and paper space.
std::vector<db::ObjectId> selectAll(Editor& editor, const SelectionFilter* filter);

}  // namespace zyn::editor

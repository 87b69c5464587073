// What the editor's commands share: entities made with the current layer, colour and
// linetype, points between the UCS and the WCS, and object selection.
#pragma once

#include <string>
#include <vector>

#include "db/entity_data.h"
#include "editor/commands/command_processor.h"
#include "editor/editor.h"

namespace zyn::editor {

// The WCS point of a UCS point, and the direction of the UCS Z axis (the extrusion of what a
// command draws).
Point3 worldPoint(Editor& editor, const Point3& ucsPoint);
Point3 ucsNormal(Editor& editor);
// A WCS point in the entity system of the UCS Z axis.
Point3 ocsPoint(Editor& editor, const Point3& worldPoint);

// Makes an entity from its own groups (group 0 first) with the current layer, colour and
// linetype and, when the UCS is not the world, the extrusion. Null with a message when the
// drawing refuses it.
db::ObjectId makeEntity(CommandContext& cx, db::Groups groups, bool planar);
// The same with a list of the caller's, which gets the current properties in place.
db::ObjectId makeEntityFrom(CommandContext& cx, db::Groups& groups, bool planar);

// A closed or open light polyline through UCS points (bulges by vertex, one width for all), in
// the entity system of the UCS Z axis.
db::ObjectId makeLightPolyline(CommandContext& cx, const std::vector<Point3>& ucsPoints,
                               const std::vector<double>& bulges, bool closed, double width = 0.0);

// Groups of an entity (of this drawing or another) as entmake takes them again: no name,
// handle, owner or reactors.
db::Groups copyableGroups(const db::Groups& data);

// The last point given (lastpoint), in the UCS.
Point3 lastPointVariable(Editor& editor);

// A length as the prompts show it (the current units and precision).
std::wstring lengthText(Editor& editor, double value);
std::wstring realText(double value, int decimals);

// Object selection at "Select objects:": entities and sets, Last, Previous, ALL, Add and
// Remove, until Enter.
class ObjectSelection {
 public:
  explicit ObjectSelection(CommandContext& cx) : cx_(cx) {}
  Request request() const;
  // Takes one answer; false once selection is over (Enter).
  bool take(const Answer& answer);
  // The chosen entities, in the order chosen; they become the Previous set.
  const std::vector<db::ObjectId>& finish();

 private:
  void add(const std::vector<db::ObjectId>& ids);
  CommandContext& cx_;
  std::vector<db::ObjectId> chosen_;
  bool removing_ = false;
};

}  // namespace zyn::editor

// Runs object selection inside a command: co_await every request until Enter.
#define ZYN_SELECT_OBJECTS(cx, selection)                         \
  for (;;) {                                                      \
    ::zyn::editor::Answer zynAnswer_ = co_await (cx).ask((selection).request()); \
    if (!(selection).take(zynAnswer_)) break;                     \
  }

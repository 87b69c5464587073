// The host's requests for points, distances, angles and entities, its grread events and
// dragging, as the LISP built-ins and the module-facing services call them. Points are in the
// UCS. Each request returns RTNORM, RTNONE (Enter), RTKWORD (the keyword in lastKeyword()),
// RTCAN, or RTERROR where said.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/object.h"
#include "editor/coordinates.h"
#include "lisp/host_services.h"

namespace zyn::input {

// Keys of a typed line, one a grread, of one host and the drawing they were typed in.
struct PendingKeys {
  uint64_t drawing = 0;  // the database serial
  std::deque<int> keys;
};

using editor::Point3;

// A point; with a base point a rubber band follows the cursor (*move* lines) from it, a
// rectangle when `corner` is set.
int getPoint(const std::optional<Point3>& base, std::wstring_view prompt, bool corner, Point3& out);
int getDist(const std::optional<Point3>& base, std::wstring_view prompt, double& out);
int getAngle(const std::optional<Point3>& base, std::wstring_view prompt, double& out);
// RTERROR when the pick finds no entity.
int entSel(std::wstring_view prompt, db::ObjectId& entity, Point3& picked);

using GrEvent = lisp::GrReadEvent;
// RTNORM with the event, or RTCAN (a *cancel* line, no input left).
int grRead(bool track, GrEvent& out);

// Calls `preview` with each cursor point of *move* lines (it fills the matrix, starting as the
// identity, and returns RTNORM to show the set moved by it, RTNONE to leave the preview, RTCAN
// to cancel); a pick or a typed point ends the drag.
using DragPreviewFn = std::function<int(const Point3& cursor, double matrix[4][4])>;
int dragGen(const std::vector<db::ObjectId>& set, std::wstring_view prompt, const DragPreviewFn& preview,
            Point3& out);

}  // namespace zyn::input

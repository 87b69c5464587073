// The parts an entity breaks into: a block reference's entities in its place, a light
// polyline's segments as lines and arcs. The entity itself stays; the caller erases it.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"

namespace zyn::editor {

// Makes the parts, appending their ids to made; false (with nothing made, and why in error) for
// an entity that cannot be exploded. lostWidths says that a polyline's widths went with it.
bool explodeEntity(db::Database& db, db::Object& entity, std::vector<db::ObjectId>& made, bool& lostWidths,
                   std::string* error = nullptr);

}  // namespace zyn::editor

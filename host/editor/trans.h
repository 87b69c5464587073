// The coordinate systems acedTrans and trans name.
#pragma once

#include <optional>

#include "adsdef.h"
#include "db/database.h"
#include "editor/coordinates.h"

namespace zyn::editor {

class Editor;

// The system of an entity: the entity system of its extrusion for entities that keep their
// points in it (circles, arcs, 2D polylines, text, inserts, ...), the WCS for the others
// (lines, points, 3D polylines). Nothing for an erased or unknown entity.
std::optional<Frame> entityFrame(const db::Database& db, db::ObjectId id);
// The system a node names: RTSHORT 0 WCS, 1 UCS, 2 DCS; RTENAME an entity's; RT3DPOINT the
// entity system of that extrusion direction.
std::optional<Frame> systemFrame(Editor& editor, const resbuf* rb);
// acedTrans in the editor's systems: the point from one system into the other (a displacement
// when disp is not 0).
int transPoint(Editor& editor, const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);

}  // namespace zyn::editor

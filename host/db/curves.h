// The curves of an entity in the WCS (or its block's coordinates): segments and circular arcs,
// bulges as arcs. Selection, object snaps, intersections and pictures all read entities
// through these pieces.
#pragma once

#include <vector>

#include "db/database.h"

namespace zyn::db {

// A segment from a to b, or an arc of centre, radius and plane axes u, v (u at angle 0),
// running counter-clockwise about u x v from `start` through `span` radians (0 < span <= 2 pi).
struct CurvePiece {
  bool arc = false;
  Point3 a, b;
  Point3 centre, u{1, 0, 0}, v{0, 1, 0};
  double radius = 0, start = 0, span = 0;
  // The entity runs along the arc from its end back to its start (a negative bulge).
  bool reversed = false;

  Point3 at(double angle) const;  // the point of the arc's circle at the angle
  Point3 first() const;           // where the entity enters the piece
  Point3 last() const;            // where it leaves it
};

// A vertex of a polyline in its own system (the WCS for a 3D polyline) with its bulge.
struct BulgeVertex {
  Point3 p;
  double bulge = 0;
};

// An arc given in the entity system of a normal, as a WCS piece.
CurvePiece arcInSystem(const Point3& normal, const Point3& centre, double radius, double start, double span);
// The pieces of a polyline's vertices: bulged segments become arcs when the vertices are in the
// entity system of the normal (objectSystem); a 3D polyline's are straight. One vertex gives one
// piece of no length.
void polylinePieces(const std::vector<BulgeVertex>& v, bool closed, const Point3& normal, bool objectSystem,
                    std::vector<CurvePiece>& out);

// The pieces of a line, arc, circle or polyline. False for any other entity (a mesh, a text),
// which callers judge by its extents.
bool entityCurves(const Database& db, const Object& entity, std::vector<CurvePiece>& out);
// The curves, or for a filled area (SOLID, TRACE) its outline: what intersections meet.
bool entityEdges(const Database& db, const Object& entity, std::vector<CurvePiece>& out);

}  // namespace zyn::db

// Conversions between a polyline's bulge segment and its arc, and the chords that approximate an arc.
#pragma once

#include "adsdef.h"

namespace zyn::geometry {

// An arc as centre, radius and angles; start to end always runs counter-clockwise.
// counterClockwise tells the direction of travel from the first given point.
struct ArcDescription {
  bool counterClockwise = true;
  ads_point centre{};
  double radius = 0.0;
  double start = 0.0;
  double end = 0.0;
};

// The arc of the segment p1-p2 with the given bulge. False for a bulge of 0 (a straight segment
// has no arc).
bool bulgeToArc(const ads_point p1, double bulge, const ads_point p2, ArcDescription& arc);

// The bulge segment of the arc on (centre, r) from a1 to a2, travelled counter-clockwise or, when
// counterClockwise is false, from a2 back to a1. False when both end points coincide.
bool arcToBulge(bool counterClockwise, const ads_point centre, double r, double a1, double a2,
                ads_point p1, double& bulge, ads_point p2);

// The chord count n, the angle per chord and the vertex radius of a polygon that lies across an
// arc of radius r and included angle a. False unless r and a are positive and n fits 16 bits.
struct ChordDivision {
  int count = 0;
  double step = 0.0;
  double vertexRadius = 0.0;
};
bool chordsForArc(double r, double a, ChordDivision& division);

}  // namespace zyn::geometry

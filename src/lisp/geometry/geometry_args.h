// Reading point and number arguments, and building point-list results, for the geometry family.
#pragma once

#include "acedads.h"
#include "acutads.h"
#include "adsdef.h"

namespace zyn_geometry {

inline bool isPoint(const resbuf* rb) {
  return rb != nullptr && (rb->restype == RT3DPOINT || rb->restype == RTPOINT);
}

inline bool isNumber(const resbuf* rb) {
  return rb != nullptr && (rb->restype == RTREAL || rb->restype == RTSHORT);
}

inline double numberOf(const resbuf* rb) {
  return rb->restype == RTSHORT ? static_cast<double>(rb->resval.rint) : rb->resval.rreal;
}

// A two-dimensional point lies at z = 0.
inline void pointOf(const resbuf* rb, ads_point p) {
  p[X] = rb->resval.rpoint[X];
  p[Y] = rb->resval.rpoint[Y];
  p[Z] = rb->restype == RT3DPOINT ? rb->resval.rpoint[Z] : 0.0;
}

// Reads a point and steps past it; false (nothing read) when the node is not a point.
inline bool takePoint(const resbuf*& rb, ads_point p) {
  if (!isPoint(rb)) return false;
  pointOf(rb, p);
  rb = rb->rbnext;
  return true;
}

inline bool takeNumber(const resbuf*& rb, double& value) {
  if (!isNumber(rb)) return false;
  value = numberOf(rb);
  rb = rb->rbnext;
  return true;
}

// Puts the points in front of a chain of RT3DPOINT nodes one after another, so the chain ends
// up in the reverse of the given order. Null when a node cannot be had (nothing leaks).
inline resbuf* pointListReversed(const ads_point* points, int count) {
  resbuf* head = nullptr;
  for (int i = 0; i < count; ++i) {
    resbuf* node = acutNewRb(RT3DPOINT);
    if (node == nullptr) {
      acutRelRb(head);
      return nullptr;
    }
    ads_point_set(points[i], node->resval.rpoint);
    node->rbnext = head;
    head = node;
  }
  return head;
}

// Returns the points as the call's LISP list (reverse order); no points or no memory: nil.
inline void returnPointsReversed(const ads_point* points, int count) {
  if (count <= 0) return;
  resbuf* list = pointListReversed(points, count);
  if (list == nullptr) return;
  acedRetList(list);
  acutRelRb(list);
}

}  // namespace zyn_geometry

// Point-list results of the geometry family.
#pragma once

#include "acedads.h"
#include "acutads.h"
#include "adsdef.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"

namespace zyn::geometry {

using zyn::common::isNumber;
using zyn::common::isPoint;
using zyn::common::numberOf;
using zyn::common::pointOf;
using zyn::common::takeNumber;
using zyn::common::takePoint;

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
  const zyn::common::ResbufPtr list(pointListReversed(points, count));
  if (list == nullptr) return;
  acedRetList(list.get());
}

}  // namespace zyn::geometry

// Reading entity geometry into the UCS for the intersection snap.
#include "lisp/interaction/snap_geometry.h"

#include <cmath>
#include <cwchar>

#include "acdbads.h"
#include "acedtrans.h"
#include "acutads.h"
#include "common/result_buffer_ptr.h"
#include "common/short_node.h"
#include "lisp/interaction/host_values.h"

namespace zyn::interaction {

namespace {

constexpr double kFullTurn = 6.283185307;
constexpr double kFlatZ = 1e-9;

const resbuf* group(const resbuf* chain, int code) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == code) return chain;
  return nullptr;
}

// A point of the entity's own system seen in the UCS; a Z within 1e-9 of 0 becomes 0.
void entityPointToUcs(const ads_name entity, const double* in, ads_point out) {
  resbuf from{};
  from.restype = RTENAME;
  from.resval.rlname[0] = entity[0];
  from.resval.rlname[1] = entity[1];
  const resbuf to = common::shortNode(kUcs);
  if (acedTrans(in, &from, &to, 0, out) != RTNORM) copyPoint(in, out);
  if (out[2] > -kFlatZ && out[2] < kFlatZ) out[2] = 0.0;
}

// The angle correction of reading: the X direction of the UCS plane system seen in the UCS.
double angleToUcs(double stored) {
  const ads_point z = {0.0, 0.0, 1.0};
  resbuf plane{};
  plane.restype = RT3DPOINT;
  convert(z, kUcs, kWorld, true, plane.resval.rpoint);
  const resbuf ucs = common::shortNode(kUcs);
  const ads_point x = {1.0, 0.0, 0.0};
  ads_point seen{};
  acedTrans(x, &plane, &ucs, 1, seen);
  const ads_point origin = {0.0, 0.0, 0.0};
  const double angle = stored + acutAngle(origin, seen);
  return angle > kFullTurn ? angle - kFullTurn : angle;
}

double realGroup(const resbuf* data, int code) {
  const resbuf* node = group(data, code);
  return node ? node->resval.rreal : 0.0;  // groups 40 to 59 hold reals
}

}  // namespace

bool readFigure(const ads_name entity, SnapFigure& figure) {
  const common::ResbufPtr data(acdbEntGet(entity));
  if (!data) return false;
  const resbuf* type = group(data.get(), 0);
  const bool isLine = type && type->resval.rstring && std::wcscmp(type->resval.rstring, L"LINE") == 0;
  const resbuf* startAngle = group(data.get(), 50);
  figure.kind = isLine ? SnapFigure::kLine : startAngle ? SnapFigure::kArc : SnapFigure::kCircle;
  if (const resbuf* p = group(data.get(), 10)) entityPointToUcs(entity, p->resval.rpoint, figure.first);
  if (isLine) {
    if (const resbuf* p = group(data.get(), 11)) entityPointToUcs(entity, p->resval.rpoint, figure.second);
    return true;
  }
  figure.radius = realGroup(data.get(), 40);
  if (figure.isArc()) {
    figure.start = angleToUcs(realGroup(data.get(), 50));
    figure.end = angleToUcs(realGroup(data.get(), 51));
  }
  return true;
}

bool near(const ads_point a, const ads_point b, double d) {
  return std::fabs(a[0] - b[0]) < d && std::fabs(a[1] - b[1]) < d;
}

}  // namespace zyn::interaction

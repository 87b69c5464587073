// The current entity: loading its data, and points and angles between its system and the UCS.
#include "lisp/entities/current_entity.h"
#include "lisp/entities/layer_table.h"
#include "lisp/entities/make_current.h"

#include <cwchar>

#include "acdbads.h"
#include "acedtrans.h"
#include "acutads.h"
#include "common/short_node.h"

namespace zyn::entities {

namespace {

constexpr double kFullTurn = 6.283185307;
constexpr double kFlatZ = 1e-9;

using common::shortNode;

// The system the current entity keeps a point of this code in: the WCS for a dimension's
// points other than 11, else the entity's own.
resbuf entitySystem(int code) {
  EntityStore& s = store();
  const resbuf* type = findGroup(s.data, 0);
  if (code != 11 && type && type->resval.rstring && std::wcscmp(type->resval.rstring, L"DIMENSION") == 0)
    return shortNode(0);
  resbuf node{};
  node.restype = RTENAME;
  node.resval.rlname[0] = s.current[0];
  node.resval.rlname[1] = s.current[1];
  return node;
}

void flatten(ads_point p) {
  if (p[2] > -kFlatZ && p[2] < kFlatZ) p[2] = 0.0;
}

// The object system of the UCS plane: the UCS Z axis in the world, as an extrusion node.
resbuf ucsPlaneSystem() {
  const resbuf ucs = shortNode(1);
  const resbuf world = shortNode(0);
  const ads_point z = {0.0, 0.0, 1.0};
  resbuf node{};
  node.restype = RT3DPOINT;
  acedTrans(z, &ucs, &world, 1, node.resval.rpoint);
  return node;
}

double angleOf(const ads_point direction) {
  const ads_point origin = {0.0, 0.0, 0.0};
  return acutAngle(origin, direction);
}

// The angle of the one system's X axis as the other sees it: what an angle gains going from the
// entity's plane to the UCS (toUcs) or back.
double xAxisTurn(bool toUcs) {
  const resbuf plane = ucsPlaneSystem();
  const resbuf ucs = shortNode(1);
  const ads_point x = {1.0, 0.0, 0.0};
  ads_point seen{};
  acedTrans(x, toUcs ? &plane : &ucs, toUcs ? &ucs : &plane, 1, seen);
  return angleOf(seen);
}

}  // namespace

EntityStore& store() {
  static EntityStore entityStore;
  return entityStore;
}

void makeCurrentEntity(const ads_name entity) {
  store().current[0] = entity[0];
  store().current[1] = entity[1];
}

resbuf* loadCurrentData(const resbuf* apps) {
  EntityStore& s = store();
  if (s.data) acutRelRb(s.data);
  s.data = apps ? acdbEntGetX(s.current, apps) : acdbEntGet(s.current);
  s.cursor = s.data;
  return s.data;
}

resbuf* findGroup(resbuf* chain, int code) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == code) return chain;
  return nullptr;
}

void pointToUcs(int code, const ads_point in, ads_point out) {
  const resbuf from = entitySystem(code);
  const resbuf to = shortNode(1);
  if (acedTrans(in, &from, &to, 0, out) != RTNORM) {
    for (int i = 0; i < 3; ++i) out[i] = in[i];
  }
  flatten(out);
}

void pointFromUcs(int code, const ads_point in, ads_point out) {
  const resbuf from = shortNode(1);
  const resbuf to = entitySystem(code);
  if (acedTrans(in, &from, &to, 0, out) != RTNORM) {
    for (int i = 0; i < 3; ++i) out[i] = in[i];
  }
  flatten(out);
}

double angleToUcs(double stored) {
  const double angle = stored + xAxisTurn(true);
  // Wrapped once, by the full turn as the data's angles use it.
  return angle > kFullTurn ? angle - kFullTurn : angle;
}

double angleFromUcs(double given) { return given + xAxisTurn(false); }

}  // namespace zyn::entities

// System variables, conversions and the pick window of the interaction functions.
#include "lisp/interaction/host_values.h"

#include "acedads.h"
#include "acedtrans.h"
#include "common/short_node.h"

namespace zyn::interaction {

using common::shortNode;

int shortVariable(const ACHAR* name, int fallback) {
  resbuf value{};
  if (acedGetVar(name, &value) != RTNORM || value.restype != RTSHORT) return fallback;
  return value.resval.rint;
}

double realVariable(const ACHAR* name, double fallback) {
  resbuf value{};
  if (acedGetVar(name, &value) != RTNORM) return fallback;
  if (value.restype == RTREAL) return value.resval.rreal;
  if (value.restype == RTSHORT) return value.resval.rint;
  return fallback;
}

bool pointVariable(const ACHAR* name, ads_point point) {
  resbuf value{};
  if (acedGetVar(name, &value) != RTNORM) return false;
  if (value.restype != RTPOINT && value.restype != RT3DPOINT) return false;
  point[0] = value.resval.rpoint[0];
  point[1] = value.resval.rpoint[1];
  point[2] = value.restype == RT3DPOINT ? value.resval.rpoint[2] : 0.0;
  return true;
}

void setShortVariable(const ACHAR* name, int value) {
  const resbuf node = shortNode(static_cast<short>(value));
  acedSetVar(name, &node);
}

void setPointVariable(const ACHAR* name, const ads_point value, short type) {
  resbuf node{};
  node.restype = type;
  copyPoint(value, node.resval.rpoint);
  acedSetVar(name, &node);
}

SavedShortVariable::SavedShortVariable(const ACHAR* name) : name_(name), saved_(0), known_(false) {
  resbuf value{};
  if (acedGetVar(name, &value) == RTNORM && value.restype == RTSHORT) {
    saved_ = value.resval.rint;
    known_ = true;
  }
}

SavedShortVariable::~SavedShortVariable() {
  if (known_) setShortVariable(name_, saved_);
}

void convert(const ads_point in, CoordinateSystem from, CoordinateSystem to, bool displacement, ads_point out) {
  const resbuf fromNode = shortNode(from);
  const resbuf toNode = shortNode(to);
  ads_point result{};
  if (acedTrans(in, &fromNode, &toNode, displacement ? 1 : 0, result) != RTNORM) copyPoint(in, result);
  copyPoint(result, out);
}

double pixelsToUnits(double pixels) {
  ads_point screen{};
  if (!pointVariable(L"screensize", screen) || screen[1] == 0.0) return pixels;
  return pixels * realVariable(L"viewsize") / screen[1];
}

void pickWindow(const ads_point p, double halfSize, ads_point first, ads_point second) {
  const ads_point along = {halfSize, halfSize, 0.0};
  ads_point reach{};
  convert(along, kDisplay, kUcs, true, reach);
  const double z = p[2];
  first[0] = p[0] - reach[0];
  first[1] = p[1] - reach[1];
  first[2] = z;
  second[0] = p[0] + reach[0];
  second[1] = p[1] + reach[1];
  second[2] = z;
}

}  // namespace zyn::interaction

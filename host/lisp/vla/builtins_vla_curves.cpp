// The curve functions vlax-curve-getStartPoint ... vlax-curve-isPlanar, for lines, arcs,
// circles, ellipses, splines and polylines (light, 2D and 3D), given an entity name or an
// object. Points and vectors are in the WCS.
#include <cmath>

#include "db/curve_measure.h"
#include "editor/editor.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"

namespace zyn::lisp::vla {

namespace {

constexpr double kOnCurve = 1e-8;  // how far off a point may be, relative to the curve's size

db::Point3 pointArg(const Args& args, size_t i) {
  db::Point3 v;
  const Value* p = &args.consCell(i);
  double* axes[] = {&v.x, &v.y, &v.z};
  for (int k = 0; k < 3 && p->isCons(); ++k, p = &cdr(*p)) {
    if (!car(*p).isNumber()) raiseBadType(L"2D/3D point", args[i]);
    *axes[k] = car(*p).asNumber();
  }
  return v;
}

Value lispPoint(const db::Point3& v) { return pointList(v.x, v.y, v.z); }

// The curve an argument names; a value that is neither an entity name nor an object is a bad
// argument, an object or entity that is no curve has no such property.
db::CurvePath curveArg(const Args& args, size_t i, const wchar_t* property) {
  Value ename = args[i];
  if (const VlaObject* o = vlaObject(args[i])) {
    if (o->kind != Kind::Entity) raiseUnknownName(property);
    ename = o->ename;
  }
  if (ename.type() != Type::Ename) raiseBadType(messages::kEntityp, args[i]);
  const db::Object* entity = args.interp().editor.database().get(idOfEname(ename));
  if (!entity || entity->isErased()) raise(L"Automation Error. Object was erased");
  db::CurvePath path;
  if (!db::curvePathOf(args.interp().editor.database(), *entity, path)) raiseUnknownName(property);
  return path;
}

// The curve's parameter at a point on it, or nothing when the point is off it.
std::optional<double> paramOnCurve(const db::CurvePath& path, const db::Point3& p) {
  const db::NearestPoint near = db::nearestPoint(path, p, false);
  const double size = std::max(1.0, db::pathLength(path));
  if (db::length(near.point - p) > kOnCurve * size) return std::nullopt;
  return near.param;
}

// The point and its derivatives at a parameter, or nothing outside the curve.
bool derivativesAt(const db::CurvePath& path, double param, db::Point3 out[3]) {
  const int k = path.pieceAt(param);
  if (k < 0) return false;
  const db::PathPiece& piece = path.pieces[size_t(k)];
  piece.derivatives(std::clamp(param, piece.from, piece.to), out);
  return true;
}

Value realOr(const std::optional<double>& v) { return v ? Value::real(*v) : Value(); }

Value vlaxCurveGetStartPointOf(Args& args) {
  args.expect(1);
  const db::CurvePath path = curveArg(args, 0, L"STARTPOINT");
  return lispPoint(path.pieces.front().point(path.startParam()));
}

Value vlaxCurveGetEndPointOf(Args& args) {
  args.expect(1);
  const db::CurvePath path = curveArg(args, 0, L"ENDPOINT");
  // A periodic curve ends where it starts, without the rounding of a turn's sine and cosine.
  if (path.periodic) return lispPoint(path.pieces.front().point(path.startParam()));
  return lispPoint(path.pieces.back().point(path.endParam()));
}

Value vlaxCurveGetStartParamOf(Args& args) {
  args.expect(1);
  return Value::real(curveArg(args, 0, L"STARTPARAM").startParam());
}

Value vlaxCurveGetEndParamOf(Args& args) {
  args.expect(1);
  return Value::real(curveArg(args, 0, L"ENDPARAM").endParam());
}

Value vlaxCurveGetPointAtParamOf(Args& args) {
  args.expect(2);
  const db::CurvePath path = curveArg(args, 0, L"POINTATPARAM");
  db::Point3 d[3];
  return derivativesAt(path, args.number(1), d) ? lispPoint(d[0]) : Value();
}

Value vlaxCurveGetParamAtPointOf(Args& args) {
  args.expect(2);
  const db::CurvePath path = curveArg(args, 0, L"PARAMATPOINT");
  return realOr(paramOnCurve(path, pointArg(args, 1)));
}

Value vlaxCurveGetPointAtDistOf(Args& args) {
  args.expect(2);
  const db::CurvePath path = curveArg(args, 0, L"POINTATDIST");
  std::optional<double> param = db::paramAtDistance(path, args.number(1));
  db::Point3 d[3];
  return param && derivativesAt(path, *param, d) ? lispPoint(d[0]) : Value();
}

Value vlaxCurveGetDistAtPointOf(Args& args) {
  args.expect(2);
  const db::CurvePath path = curveArg(args, 0, L"DISTATPOINT");
  std::optional<double> param = paramOnCurve(path, pointArg(args, 1));
  return param ? Value::real(db::distanceAtParam(path, *param)) : Value();
}

Value vlaxCurveGetDistAtParamOf(Args& args) {
  args.expect(2);
  const db::CurvePath path = curveArg(args, 0, L"DISTATPARAM");
  const double param = args.number(1);
  return path.pieceAt(param) < 0 ? Value() : Value::real(db::distanceAtParam(path, param));
}

Value vlaxCurveGetParamAtDistOf(Args& args) {
  args.expect(2);
  const db::CurvePath path = curveArg(args, 0, L"PARAMATDIST");
  return realOr(db::paramAtDistance(path, args.number(1)));
}

bool extendArg(const Args& args, size_t i) { return args.has(i) && !args[i].isNil(); }

Value vlaxCurveGetClosestPointToOf(Args& args) {
  args.expect(2, 3);
  const db::CurvePath path = curveArg(args, 0, L"CLOSESTPOINTTO");
  return lispPoint(db::nearestPoint(path, pointArg(args, 1), extendArg(args, 2)).point);
}

// Nearest the point when both are seen along the normal; nil for a null normal.
Value vlaxCurveGetClosestPointToProjectionOf(Args& args) {
  args.expect(3, 4);
  const db::CurvePath path = curveArg(args, 0, L"CLOSESTPOINTTOPROJECTION");
  const db::Point3 p = pointArg(args, 1), normal = pointArg(args, 2);
  if (db::length(normal) == 0) return Value();
  return lispPoint(db::nearestPoint(path, p, extendArg(args, 3), &normal).point);
}

Value derivative(Args& args, const wchar_t* property, int order) {
  args.expect(2);
  const db::CurvePath path = curveArg(args, 0, property);
  db::Point3 d[3];
  return derivativesAt(path, args.number(1), d) ? lispPoint(d[order]) : Value();
}

// The derivatives by the curve's own parameter.
Value vlaxCurveGetFirstDerivOf(Args& args) { return derivative(args, L"FIRSTDERIV", 1); }
Value vlaxCurveGetSecondDerivOf(Args& args) { return derivative(args, L"SECONDDERIV", 2); }

Value vlaxCurveGetAreaOf(Args& args) {
  args.expect(1);
  return Value::real(db::pathArea(curveArg(args, 0, L"AREA")));
}

Value vlaxCurveIsClosedOf(Args& args) {
  args.expect(1);
  return truth(curveArg(args, 0, L"ISCLOSED").closed);
}

Value vlaxCurveIsPeriodicOf(Args& args) {
  args.expect(1);
  return truth(curveArg(args, 0, L"ISPERIODIC").periodic);
}

Value vlaxCurveIsPlanarOf(Args& args) {
  args.expect(1);
  return truth(curveArg(args, 0, L"ISPLANAR").planar);
}

}  // namespace

ZYN_LISP_BUILTIN(L"vlax-curve-getStartPoint", vlaxCurveGetStartPointOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getEndPoint", vlaxCurveGetEndPointOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getStartParam", vlaxCurveGetStartParamOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getEndParam", vlaxCurveGetEndParamOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getPointAtParam", vlaxCurveGetPointAtParamOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getParamAtPoint", vlaxCurveGetParamAtPointOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getPointAtDist", vlaxCurveGetPointAtDistOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getDistAtPoint", vlaxCurveGetDistAtPointOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getDistAtParam", vlaxCurveGetDistAtParamOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getParamAtDist", vlaxCurveGetParamAtDistOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getClosestPointTo", vlaxCurveGetClosestPointToOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getClosestPointToProjection", vlaxCurveGetClosestPointToProjectionOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getFirstDeriv", vlaxCurveGetFirstDerivOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getSecondDeriv", vlaxCurveGetSecondDerivOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getArea", vlaxCurveGetAreaOf);
ZYN_LISP_BUILTIN(L"vlax-curve-isClosed", vlaxCurveIsClosedOf);
ZYN_LISP_BUILTIN(L"vlax-curve-isPeriodic", vlaxCurveIsPeriodicOf);
ZYN_LISP_BUILTIN(L"vlax-curve-isPlanar", vlaxCurveIsPlanarOf);

}  // namespace zyn::lisp::vla

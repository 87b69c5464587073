// The curve functions vlax-curve-getStartPoint ... vlax-curve-isClosed, for lines, arcs,
// circles and light polylines with bulges, given an entity name or an object.
#include <cmath>

#include "lisp/interpreter_impl.h"
#include "lisp/vla/curve_shape.h"
#include "lisp/vla/vla_object.h"

namespace zyn::lisp::vla {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kOnCurve = 1e-8;

Vec3 vecOf(const Value& point, double z = 0) {
  Vec3 v{0, 0, z};
  const Value* p = &point;
  double* axes[] = {&v.x, &v.y, &v.z};
  for (int i = 0; i < 3 && p->isCons(); ++i, p = &cdr(*p))
    if (car(*p).isNumber()) *axes[i] = car(*p).asNumber();
  return v;
}

Value lispPoint(const Vec3& v) {
  ListBuilder b;
  b.add(Value::real(v.x));
  b.add(Value::real(v.y));
  b.add(Value::real(v.z));
  return b.take();
}

double numberOr(const Value& v, double fallback) { return v.isNumber() ? v.asNumber() : fallback; }

Piece straight(const Vec3& a, const Vec3& b) {
  Piece p;
  p.start = a;
  p.end = b;
  return p;
}

Piece arcPiece(const Vec3& center, double radius, double angle0, double sweep) {
  Piece p;
  p.arc = true;
  p.center = center;
  p.radius = radius;
  p.angle0 = angle0;
  p.sweep = sweep;
  p.start = {center.x + radius * std::cos(angle0), center.y + radius * std::sin(angle0), center.z};
  double a1 = angle0 + sweep;
  p.end = {center.x + radius * std::cos(a1), center.y + radius * std::sin(a1), center.z};
  return p;
}

// A polyline segment from a to b with a bulge (the tangent of a quarter of its angle).
Piece bulgedPiece(const Vec3& a, const Vec3& b, double bulge) {
  if (bulge == 0) return straight(a, b);
  double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
  if (chord == 0) return straight(a, b);
  double sweep = 4 * std::atan(bulge);
  double sagitta = bulge * chord / 2;
  double radius = (chord * chord / 4 + sagitta * sagitta) / (2 * sagitta);  // signed as the bulge
  // From the chord's midpoint along its left normal by radius - sagitta.
  double nx = -dy / chord, ny = dx / chord, off = radius - sagitta;
  Vec3 center{(a.x + b.x) / 2 + nx * off, (a.y + b.y) / 2 + ny * off, a.z};
  Piece p = arcPiece(center, std::fabs(radius), std::atan2(a.y - center.y, a.x - center.x), sweep);
  p.start = a;
  p.end = b;
  return p;
}

CurveShape polylineShape(const Value& data) {
  CurveShape shape;
  shape.kind = CurveKind::Polyline;
  double elevation = numberOr(groupOf(data, 38), 0);
  std::vector<Vec3> vertices;
  std::vector<double> bulges;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (!item.isCons() || car(item).type() != Type::Int) continue;
    if (car(item).asInt() == 10) {
      vertices.push_back(vecOf(cdr(item), elevation));
      vertices.back().z = elevation;
      bulges.push_back(0);
    } else if (car(item).asInt() == 42 && !bulges.empty()) {
      bulges.back() = numberOr(cdr(item), 0);
    }
  }
  Value flags = groupOf(data, 70);
  shape.closed = flags.type() == Type::Int && (flags.asInt() & 1);
  size_t segments = shape.closed ? vertices.size() : vertices.size() - 1;
  for (size_t i = 0; i < segments && vertices.size() > 1; ++i)
    shape.pieces.push_back(bulgedPiece(vertices[i], vertices[(i + 1) % vertices.size()], bulges[i]));
  if (shape.pieces.empty() && !vertices.empty()) shape.pieces.push_back(straight(vertices[0], vertices[0]));
  return shape;
}

// The entity's shape; "bad argument type: curvep" for what is no curve.
CurveShape shapeOf(const Args& args, size_t i) {
  Value ename = args[i];
  if (const VlaObject* o = vlaObject(args[i]); o && o->kind == Kind::Entity) ename = o->ename;
  if (ename.type() != Type::Ename) raiseBadType(L"curvep", args[i]);
  Value data = callNamed(args.interp(), L"entget", {ename});
  Value type = groupOf(data, 0);
  std::wstring name = type.type() == Type::Str ? type.as<String>()->text : L"";
  CurveShape shape;
  if (name == L"LINE") {
    shape.kind = CurveKind::Line;
    shape.pieces.push_back(straight(vecOf(groupOf(data, 10)), vecOf(groupOf(data, 11))));
  } else if (name == L"CIRCLE") {
    shape.kind = CurveKind::Circle;
    shape.closed = true;
    shape.pieces.push_back(arcPiece(vecOf(groupOf(data, 10)), numberOr(groupOf(data, 40), 0), 0, kTwoPi));
  } else if (name == L"ARC") {
    shape.kind = CurveKind::Arc;
    double a0 = numberOr(groupOf(data, 50), 0), a1 = numberOr(groupOf(data, 51), 0);
    double sweep = std::fmod(a1 - a0, kTwoPi);
    if (sweep <= 0) sweep += kTwoPi;
    shape.pieces.push_back(arcPiece(vecOf(groupOf(data, 10)), numberOr(groupOf(data, 40), 0), a0, sweep));
  } else if (name == L"LWPOLYLINE") {
    shape = polylineShape(data);
    if (shape.pieces.empty()) raiseBadType(L"curvep", args[i]);
  } else {
    raiseBadType(L"curvep", args[i]);
  }
  return shape;
}

Value pointAt(const CurveShape& s, std::pair<size_t, double> at) { return lispPoint(s.pieces[at.first].at(at.second)); }

// The place on the curve at a point, or nothing when the point is off it.
std::optional<std::pair<size_t, double>> onCurve(const CurveShape& s, const Value& point) {
  Vec3 p = vecOf(point);
  auto at = s.closest(p);
  Vec3 q = s.pieces[at.first].at(at.second);
  if (distance(p, q) > kOnCurve * std::max(1.0, s.length())) return std::nullopt;
  return at;
}

Value vlaxCurveGetStartPointOf(Args& args) {
  args.expect(1);
  CurveShape s = shapeOf(args, 0);
  return pointAt(s, {0, 0});
}

Value vlaxCurveGetEndPointOf(Args& args) {
  args.expect(1);
  CurveShape s = shapeOf(args, 0);
  return pointAt(s, {s.pieces.size() - 1, 1});
}

Value vlaxCurveGetStartParamOf(Args& args) {
  args.expect(1);
  return Value::real(shapeOf(args, 0).startParam());
}

Value vlaxCurveGetEndParamOf(Args& args) {
  args.expect(1);
  return Value::real(shapeOf(args, 0).endParam());
}

Value vlaxCurveGetPointAtParamOf(Args& args) {
  args.expect(2);
  CurveShape s = shapeOf(args, 0);
  auto at = s.locate(args.number(1));
  return at ? pointAt(s, *at) : Value();
}

Value vlaxCurveGetParamAtPointOf(Args& args) {
  args.expect(2);
  CurveShape s = shapeOf(args, 0);
  auto at = onCurve(s, args.consCell(1));
  return at ? Value::real(s.paramOf(at->first, at->second)) : Value();
}

Value vlaxCurveGetPointAtDistOf(Args& args) {
  args.expect(2);
  CurveShape s = shapeOf(args, 0);
  auto at = s.atDistance(args.number(1));
  return at ? pointAt(s, *at) : Value();
}

Value vlaxCurveGetDistAtPointOf(Args& args) {
  args.expect(2);
  CurveShape s = shapeOf(args, 0);
  auto at = onCurve(s, args.consCell(1));
  return at ? Value::real(s.distAt(at->first, at->second)) : Value();
}

Value vlaxCurveGetDistAtParamOf(Args& args) {
  args.expect(2);
  CurveShape s = shapeOf(args, 0);
  auto at = s.locate(args.number(1));
  return at ? Value::real(s.distAt(at->first, at->second)) : Value();
}

Value vlaxCurveGetParamAtDistOf(Args& args) {
  args.expect(2);
  CurveShape s = shapeOf(args, 0);
  auto at = s.atDistance(args.number(1));
  return at ? Value::real(s.paramOf(at->first, at->second)) : Value();
}

Value vlaxCurveGetClosestPointToOf(Args& args) {
  args.expect(2, 3);
  CurveShape s = shapeOf(args, 0);
  return pointAt(s, s.closest(vecOf(args.consCell(1))));
}

// The derivative by the curve's own parameter at a parameter.
Value vlaxCurveGetFirstDerivOf(Args& args) {
  args.expect(2);
  CurveShape s = shapeOf(args, 0);
  auto at = s.locate(args.number(1));
  if (!at) return Value();
  Vec3 d = s.pieces[at->first].deriv(at->second);
  double scale = s.paramScale(at->first);
  if (scale == 0) return lispPoint({0, 0, 0});
  return lispPoint({d.x / scale, d.y / scale, d.z / scale});
}

Value vlaxCurveGetAreaOf(Args& args) {
  args.expect(1);
  return Value::real(shapeOf(args, 0).area());
}

Value vlaxCurveIsClosedOf(Args& args) {
  args.expect(1);
  return truth(shapeOf(args, 0).closed);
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
ZYN_LISP_BUILTIN(L"vlax-curve-getFirstDeriv", vlaxCurveGetFirstDerivOf);
ZYN_LISP_BUILTIN(L"vlax-curve-getArea", vlaxCurveGetAreaOf);
ZYN_LISP_BUILTIN(L"vlax-curve-isClosed", vlaxCurveIsClosedOf);

}  // namespace zyn::lisp::vla

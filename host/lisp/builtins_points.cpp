// Built-ins on points: angle, distance, polar, inters (through the host's point services).
#include <cstddef>

#include "acutads.h"
#include "lisp/builtin.h"

namespace zyn::lisp {

namespace {

struct Point {
  ads_point p = {0, 0, 0};
  bool is3d = false;
};

// A list of two or three numbers; anything else is AutoLISP's "2D/3D point" type error.
Point pointArg(const Args& args, size_t i) {
  const Value& v = args[i];
  Point out;
  int n = 0;
  Value rest = v;
  while (rest.isCons() && n < 4) {
    const Value& item = car(rest);
    if (!item.isNumber()) raiseBadType(L"2D/3D point:", v);
    if (n < 3) out.p[n] = item.asNumber();
    ++n;
    rest = cdr(rest);
  }
  if (!rest.isNil() || n < 2 || n > 3) raiseBadType(L"2D/3D point:", v);
  out.is3d = n == 3;
  return out;
}

Value pointValue(const ads_point p, bool is3d) {
  ListBuilder b;
  b.add(Value::real(p[X]));
  b.add(Value::real(p[Y]));
  if (is3d) b.add(Value::real(p[Z]));
  return b.take();
}

Value angleOf(Args& args) {
  args.expect(2);
  Point a = pointArg(args, 0), b = pointArg(args, 1);
  a.p[Z] = b.p[Z] = 0;  // measured in the XY plane
  return Value::real(acutAngle(a.p, b.p));
}

// Between a 2D and a 3D point the distance is measured in the plane, as AutoLISP measures it.
Value distanceOf(Args& args) {
  args.expect(2);
  Point a = pointArg(args, 0), b = pointArg(args, 1);
  if (!a.is3d || !b.is3d) a.p[Z] = b.p[Z] = 0;
  return Value::real(acutDistance(a.p, b.p));
}

// The result has the dimension of the point given.
Value polarOf(Args& args) {
  args.expect(3);
  Point base = pointArg(args, 0);
  ads_point out;
  acutPolar(base.p, args.number(1), args.number(2), out);
  return pointValue(out, base.is3d);
}

// Within both segments unless the fifth argument is given as nil.
Value intersOf(Args& args) {
  args.expect(4, 5);
  Point p[4];
  bool all3d = true;
  for (size_t i = 0; i < 4; ++i) {
    p[i] = pointArg(args, i);
    all3d = all3d && p[i].is3d;
  }
  if (!all3d) {
    for (auto& q : p) q.p[Z] = 0;
  }
  int onSegments = args.has(4) && args[4].isNil() ? 0 : 1;
  ads_point out;
  if (acdbInters(p[0].p, p[1].p, p[2].p, p[3].p, onSegments, out) != RTNORM) return Value();
  return pointValue(out, all3d);
}

}  // namespace

ZYN_LISP_BUILTIN(L"angle", angleOf);
ZYN_LISP_BUILTIN(L"distance", distanceOf);
ZYN_LISP_BUILTIN(L"polar", polarOf);
ZYN_LISP_BUILTIN(L"inters", intersOf);

}  // namespace zyn::lisp

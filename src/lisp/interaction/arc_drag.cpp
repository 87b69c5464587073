// drag: a three-point arc or an arc of dragged radius previewed in XOR ink while the cursor
// moves, with acedGrRead and acedGrDraw.
#include <cmath>
#include <cwctype>
#include <optional>

#include "acedads.h"
#include "acedgraph.h"
#include "acutads.h"
#include "common/arguments.h"
#include "lisp/geometry/line_arc_intersections.h"
#include "lisp/interaction/host_values.h"
#include "lisp/interaction/interaction_functions.h"
#include "lisp/interaction/xor_ink.h"

namespace zyn::interaction {

namespace {

constexpr double kChordAngle = 0.2;
constexpr double kFullCircle = 6.283185307179586;
constexpr double kBisectorReach = 10000.0;
constexpr double kOnChord = 0.01;
constexpr int kEnter = 13, kCtrlB = 2, kCtrlD = 4;

struct ArcDrag {
  bool threePoint = true;
  ads_point p1 = {}, p2 = {};
};

struct Preview {
  XorPolyline lines;
  ads_point cursor = {};
  std::optional<std::vector<double>> centre;  // the dragged-radius preview's result
};

void addArc(XorPolyline& lines, const ads_point c, double r, double start, double sweep) {
  const int n = static_cast<int>(1.0 + sweep / kChordAngle);
  for (int i = 0; i <= n; ++i) {
    ads_point p{};
    acutPolar(c, start + sweep * i / n, r, p);
    lines.add(p);
  }
}

void midpoint(const ads_point a, const ads_point b, ads_point m) {
  for (int i = 0; i < 3; ++i) m[i] = (a[i] + b[i]) / 2.0;
}

void threePointArc(const ArcDrag& d, const ads_point m, Preview& out) {
  ads_point mid1{}, mid2{}, far1{}, far2{}, c{};
  midpoint(d.p1, m, mid1);
  midpoint(m, d.p2, mid2);
  acutPolar(mid1, acutAngle(d.p1, m) + geometry::kQuarterTurn, kBisectorReach, far1);
  acutPolar(mid2, acutAngle(m, d.p2) + geometry::kQuarterTurn, kBisectorReach, far2);
  if (acdbInters(mid1, far1, mid2, far2, 0, c) != RTNORM) {
    out.lines.add(d.p1);
    out.lines.add(d.p2);
    return;
  }
  const double a1 = acutAngle(c, d.p1), am = acutAngle(c, m), a2 = acutAngle(c, d.p2);
  double sweep = std::fabs(a1 - a2);
  double start = a1;
  if (a2 > a1) {
    if (!(a2 > am && am > a1)) start = a2, sweep = kFullCircle - sweep;
  } else if (a1 > a2) {
    if (a1 > am && am > a2) start = a2;
    else sweep = kFullCircle - sweep;
  }
  addArc(out.lines, c, acutDistance(c, d.p1), start, sweep);
}

// Nothing is drawn while the cursor is nearer than half the chord: no circle passes through
// p1 and p2 with that radius.
void draggedRadiusArc(const ArcDrag& d, const ads_point m, Preview& out) {
  const double r = (acutDistance(m, d.p1) + acutDistance(m, d.p2)) / 2.0;
  ads_point mid{};
  midpoint(d.p1, d.p2, mid);
  const double half = acutDistance(d.p1, mid);
  if (r < half) return;
  const double h = std::sqrt(r * r - half * half);
  const double across = acutAngle(d.p1, d.p2) + 1.5707963267948966;
  ads_point plus{}, minus{};
  acutPolar(mid, across, h, plus);
  acutPolar(mid, across, -h, minus);
  const double* c = acutDistance(plus, m) < acutDistance(minus, m) ? plus : minus;
  const double start = acutAngle(c, d.p1);
  double sweep = acutAngle(c, d.p2) - start;
  if (sweep < 0.0) sweep += kFullCircle;
  out.lines.add(c);
  addArc(out.lines, c, r, start, sweep);
  out.lines.add(c);
  out.centre = std::vector<double>{c[0], c[1], c[2]};
}

Preview previewFor(const ArcDrag& d, const ads_point m) {
  Preview p;
  copyPoint(m, p.cursor);
  if (d.threePoint) threePointArc(d, m, p);
  else draggedRadiusArc(d, m, p);
  p.lines.draw();
  return p;
}

bool hasPoint(const resbuf& event) { return event.restype == RT3DPOINT || event.restype == RTPOINT; }

}  // namespace

int lsp_drag(resbuf* args) {
  if (!args || args->restype != RTSHORT) return RTNORM;
  ArcDrag d;
  d.threePoint = args->resval.rint == 0;
  const resbuf* node = args->rbnext;
  const ACHAR* prompt = common::stringArgument(node);
  if (!prompt || !common::pointArgument(node->rbnext, d.p1) || !common::pointArgument(node->rbnext->rbnext, d.p2))
    return RTNORM;
  const ACHAR* key = common::stringArgument(node->rbnext->rbnext->rbnext);
  const int keyCode = key && key[0] ? static_cast<int>(std::towupper(key[0])) : -1;
  d.p1[2] = d.p2[2] = 0.0;
  acutPrintf(L"%s", prompt);

  int type = 0;
  resbuf event{};
  if (acedGrRead(1, &type, &event) != RTNORM) return RTNORM;
  const int aperture = shortVariable(L"aperture");
  if (shortVariable(L"pickbox") != aperture) setShortVariable(L"pickbox", aperture);
  std::optional<Preview> shown;
  if (hasPoint(event)) shown = previewFor(d, event.resval.rpoint);
  auto erase = [&] {
    if (shown) shown->lines.draw();
    shown.reset();
  };
  for (;;) {
    if (acedGrRead(1, &type, &event) != RTNORM) {
      erase();
      return RTNORM;
    }
    if (type == 5 && hasPoint(event)) {
      const double* m = event.resval.rpoint;
      if (shown && shown->cursor[0] == m[0] && shown->cursor[1] == m[1]) continue;
      erase();
      shown = previewFor(d, m);
    } else if (type == 3 && hasPoint(event)) {
      if (!shown) continue;
      if (d.threePoint && std::fabs(geometry::PtLineSignedDis(shown->cursor, d.p1, d.p2)) <= kOnChord) {
        acutPrintf(L"\n***不能取在一条直线上的三点弧!");
        continue;
      }
      if (!d.threePoint && !shown->centre) continue;
      ads_point result{};
      if (d.threePoint) copyPoint(event.resval.rpoint, result);
      else copyPoint(shown->centre->data(), result);
      erase();
      acedRetPoint(result);
      return RTNORM;
    } else if (type == 2) {
      const int code = event.resval.rint;
      if (code == kEnter) {
        erase();
        return RTNORM;
      }
      if (code == kCtrlB) setShortVariable(L"snapmode", shortVariable(L"snapmode") == 0 ? 1 : 0);
      else if (code == kCtrlD) setShortVariable(L"coords", shortVariable(L"coords") == 0 ? 2 : 0);
      else if (code == keyCode) {
        erase();
        acedRetStr(key);
        return RTNORM;
      }
    } else if (type == 6 && event.resval.rint == 0) {
      erase();
      return RTNORM;
    }
  }
}

}  // namespace zyn::interaction

// getspt and getinters: point input refined by the host's object snaps and by the module's own
// intersection snap over the lines, arcs and circles of one layer.
#include <cmath>
#include <string>
#include <vector>

#include "acdbads.h"
#include "acedads.h"
#include "acedinput.h"
#include "acedpoints.h"
#include "acedss.h"
#include "acedssget.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "glayer1.h"
#include "lisp/geometry/line_arc_intersections.h"
#include "lisp/interaction/host_values.h"
#include "lisp/interaction/interaction_functions.h"
#include "lisp/interaction/snap_geometry.h"

namespace zyn::interaction {

namespace {

constexpr double kOnObject = 1e-5;
constexpr double kFarAway = 100000.0;
constexpr std::size_t kMostFigures = 20;
constexpr std::size_t kMostCandidates = 20;

void returnKeyword() {
  ACHAR text[512] = {};
  if (acedGetInput(text, sizeof text / sizeof text[0]) == RTNORM) acedRetStr(text);
}

bool snapTo(const ads_point p, const ACHAR* modes, ads_point found) { return acedOsnap(p, modes, found) == RTNORM; }

// The host's perpendicular snap from the base point: true with p moved when the foot is near.
void perpendicularFromBase(const ads_point base, ads_point p, double d) {
  setPointVariable(L"lastpoint", base);
  ads_point foot{};
  if (snapTo(p, L"per", foot) && near(foot, p, d)) copyPoint(foot, p);
}

// The foot of the perpendicular from p on the unbounded line a-b; false when there is none.
bool footOnLine(const ads_point a, const ads_point b, const ads_point p, ads_point foot) {
  ads_point far{};
  acutPolar(p, acutAngle(a, b) + geometry::kQuarterTurn, kFarAway, far);
  return acdbInters(a, b, p, far, 0, foot) == RTNORM;
}

// The point of the circle (c, r) on the ray from c through p.
void onCircle(const SnapFigure& f, const ads_point p, ads_point out) {
  acutPolar(f.first, acutAngle(f.first, p), f.radius, out);
}

// The one of count points nearer to p, the first on a tie.
const double* nearerOf(const ads_point points[2], int count, const ads_point p) {
  if (count == 2 && acutDistance(points[1], p) < acutDistance(points[0], p)) return points[1];
  return points[0];
}

}  // namespace

int lsp_getspt(resbuf* args) {
  const resbuf* node = args;
  ads_point base{};
  const bool hasBase = common::pointArgument(node, base);
  if (hasBase) node = node->rbnext;
  const bool corner = node && node->restype == RTT;
  if (corner) node = node->rbnext;
  const ACHAR* prompt = common::stringArgument(node);
  if (!prompt) return RTNORM;
  const bool withZ = node->rbnext && node->rbnext->restype == RTT;

  SavedShortVariable osmode(L"osmode");
  setShortVariable(L"osmode", 161);
  ads_point p{};
  const double* from = hasBase ? base : nullptr;
  const int rc = corner ? acedGetCorner(from, prompt, p) : acedGetPoint(from, prompt, p);
  if (rc == RTKWORD) returnKeyword();
  if (rc != RTNORM) return RTNORM;

  ads_point nearest{}, q{};
  const bool onObject = snapTo(p, L"nea", nearest) && std::fabs(nearest[0] - p[0]) < kOnObject &&
                        std::fabs(nearest[1] - p[1]) < kOnObject && std::fabs(nearest[2] - p[2]) < kOnObject;
  if (onObject && snapTo(p, L"int,endp", q)) {
    const double d = pixelsToUnits(shortVariable(L"aperture"));
    if (near(q, p, d) && (!withZ || std::fabs(q[2] - p[2]) < d)) {
      copyPoint(q, p);
    } else if (hasBase) {
      perpendicularFromBase(base, p, d);
    }
  }
  acedRetPoint(p);
  return RTNORM;
}

namespace {

struct IntersSnap {
  ads_point p = {};
  double d = 0.0;
  bool alongBase = false;  // a base point and T: the modes along the line from the base point
  ads_point base = {};
};

void snapWithoutFigures(IntersSnap& s) {
  ads_point q{};
  if (s.alongBase) {
    perpendicularFromBase(s.base, s.p, s.d);
  } else if (snapTo(s.p, L"int,endp", q) && near(q, s.p, s.d)) {
    copyPoint(q, s.p);
  } else if (snapTo(s.p, L"nea", q)) {
    copyPoint(q, s.p);
  }
}

void snapToOneFigure(IntersSnap& s, const SnapFigure& f) {
  ads_point q{};
  if (f.kind == SnapFigure::kLine) {
    if (s.alongBase) {
      if (acdbInters(f.first, f.second, s.base, s.p, 0, q) != RTNORM) return;
      if (near(q, s.p, s.d)) copyPoint(q, s.p);
      else if (snapTo(s.p, L"nea", q)) copyPoint(q, s.p);
      return;
    }
    if (near(f.first, s.p, s.d)) copyPoint(f.first, s.p);
    else if (near(f.second, s.p, s.d)) copyPoint(f.second, s.p);
    else if (footOnLine(f.first, f.second, s.p, q) && near(q, s.p, s.d)) copyPoint(q, s.p);
    return;
  }
  if (s.alongBase) {
    ads_point far{};
    acutPolar(s.p, acutAngle(s.base, s.p), 5.0 * s.d, far);
    ads_point crossings[2] = {};
    const int count = geometry::LineArcCross(s.base, far, f.first, f.radius, f.start, f.end, f.isArc(), crossings);
    if (count > 0) {
      copyPoint(nearerOf(crossings, count, s.p), q);
      copyPoint(q, s.p);
      return;
    }
  }
  onCircle(f, s.p, q);
  copyPoint(q, s.p);
}

// The crossing of two figures nearer to p; 0 when they do not meet.
int crossingOf(const SnapFigure& a, const SnapFigure& b, const ads_point p, ads_point out) {
  ads_point points[2] = {};
  int count = 0;
  if (a.kind == SnapFigure::kLine && b.kind == SnapFigure::kLine) {
    count = acdbInters(a.first, a.second, b.first, b.second, 1, points[0]) == RTNORM ? 1 : 0;
  } else if (a.kind == SnapFigure::kLine || b.kind == SnapFigure::kLine) {
    const SnapFigure& line = a.kind == SnapFigure::kLine ? a : b;
    const SnapFigure& arc = a.kind == SnapFigure::kLine ? b : a;
    count = geometry::LineArcInters(line.first, line.second, arc.first, arc.radius, arc.start, arc.end, arc.isArc(),
                                    points);
  } else {
    count = geometry::ArcArcInters(a.first, a.radius, a.start, a.end, a.isArc(), b.first, b.radius, b.start, b.end,
                                   b.isArc(), points);
  }
  if (count <= 0) return 0;
  copyPoint(nearerOf(points, count, p), out);
  return 1;
}

void snapAmongFigures(IntersSnap& s, const std::vector<SnapFigure>& figures) {
  std::vector<std::vector<double>> candidates;
  for (std::size_t i = 0; i < figures.size() && candidates.size() < kMostCandidates; ++i) {
    for (std::size_t j = i + 1; j < figures.size() && candidates.size() < kMostCandidates; ++j) {
      ads_point c{};
      if (crossingOf(figures[i], figures[j], s.p, c)) candidates.push_back({c[0], c[1], c[2]});
    }
  }
  double bound = 2.0 * s.d;
  bool found = false;
  ads_point best{};
  for (const auto& c : candidates) {
    const double distance = acutDistance(c.data(), s.p);
    if (distance < bound) {
      bound = distance;
      copyPoint(c.data(), best);
      found = true;
    }
  }
  if (!found) {
    for (const SnapFigure& f : figures) {
      ads_point q{};
      if (f.kind == SnapFigure::kLine) {
        if (!footOnLine(f.first, f.second, s.p, q)) continue;
      } else {
        onCircle(f, s.p, q);
      }
      const double distance = acutDistance(q, s.p);
      if (distance < bound) {
        bound = distance;
        copyPoint(q, best);
        found = true;
      }
    }
  }
  if (found) copyPoint(best, s.p);
}

// The figures of the first members of the set, in set order.
std::vector<SnapFigure> figuresOf(const ads_name set, std::int32_t length) {
  std::vector<SnapFigure> figures;
  for (std::int32_t i = 0; i < length && figures.size() < kMostFigures; ++i) {
    ads_name member = {};
    SnapFigure f;
    if (acedSSName(set, i, member) == RTNORM && readFigure(member, f)) figures.push_back(f);
  }
  return figures;
}

void refineIntersection(IntersSnap& s, const std::wstring& layer) {
  s.d = pixelsToUnits(shortVariable(L"aperture"));
  ads_point first{}, second{};
  pickWindow(s.p, s.d, first, second);
  const common::ResbufPtr filter(acutBuildList(RTDXF0, L"LINE,ARC,CIRCLE", 8, layer.c_str(), 0));
  ads_name found = {};
  if (acedSSGet(L"C", first, second, filter.get(), found) != RTNORM) {
    snapWithoutFigures(s);
    return;
  }
  std::int32_t length = 0;
  acedSSLength(found, &length);
  const std::vector<SnapFigure> figures = figuresOf(found, length);
  acedSSFree(found);
  if (length == 1 && figures.size() == 1) snapToOneFigure(s, figures[0]);
  else if (figures.size() > 1) snapAmongFigures(s, figures);
}

}  // namespace

int lsp_getinters(resbuf* args) {
  const ACHAR* prompt = common::stringArgument(args);
  if (!prompt) return RTNORM;
  const resbuf* node = args->rbnext;
  std::wstring layer = L"*";
  if (const ACHAR* expression = common::stringArgument(node)) {
    std::wstring copy = expression;
    layer = glayer1(copy.data(), nullptr, 0);
    node = node->rbnext;
  }
  IntersSnap s;
  const bool hasBase = common::pointArgument(node, s.base);
  if (hasBase) node = node->rbnext;
  s.alongBase = hasBase && node && node->restype == RTT;

  SavedShortVariable osmode(L"osmode");
  setShortVariable(L"osmode", 672);
  const int rc = acedGetPoint(hasBase ? s.base : nullptr, prompt, s.p);
  if (rc == RTKWORD) returnKeyword();
  if (rc != RTNORM) return RTNORM;
  ads_point host{};
  const bool hostSnapped = snapTo(s.p, L"int", host) &&
                           (std::fabs(host[0] - s.p[0]) > kOnObject || std::fabs(host[1] - s.p[1]) > kOnObject);
  if (!hostSnapped) refineIntersection(s, layer);
  acedRetPoint(s.p);
  return RTNORM;
}

}  // namespace zyn::interaction

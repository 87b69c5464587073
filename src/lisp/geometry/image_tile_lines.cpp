// Lines, circles and arcs turned into the integer line lists a dialog image tile draws
// (cline_cir), through the image transform that transws sets or an automatic fit.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <numbers>

#include "acedads.h"
#include "acutads.h"
#include "lisp/geometry/geometry_args.h"
#include "lisp/geometry/geometry_functions.h"
#include "lisp/geometry/line_arc_intersections.h"

namespace zyn::geometry {

namespace {

// The image transform lives as long as the module and starts at zero.
struct ImageTransform {
  short width = 0;
  short height = 0;
  short colour = 0;
  double scale = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};
ImageTransform g_image;

struct Extents {
  double minX = 2e38;
  double minY = 2e38;
  double maxX = -2e38;
  double maxY = -2e38;

  void add(const ads_point p) {
    minX = std::fmin(minX, p[X]);
    minY = std::fmin(minY, p[Y]);
    maxX = std::fmax(maxX, p[X]);
    maxY = std::fmax(maxY, p[Y]);
  }
};

// Pixels are 16-bit; a coordinate far outside the image saturates instead of wrapping.
short toPixel(double v) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t > SHRT_MAX) return SHRT_MAX;
  if (t < SHRT_MIN) return SHRT_MIN;
  return static_cast<short>(t);
}

short pixelX(const ads_point p) { return toPixel((g_image.offsetX + p[X]) * g_image.scale + 0.5); }

short pixelY(const ads_point p) {
  // The image's y axis points down.
  return toPixel(g_image.height - ((g_image.offsetY + p[Y]) * g_image.scale + 0.5));
}

enum class Pass { Measure, Draw };

// One item walk over the arguments: measuring gathers extents, drawing appends line sublists.
class ItemWalk {
 public:
  explicit ItemWalk(Pass pass) : pass_(pass) {}
  ~ItemWalk() { acutRelRb(head_); }
  ItemWalk(const ItemWalk&) = delete;
  ItemWalk& operator=(const ItemWalk&) = delete;

  bool run(const resbuf* rb);
  const Extents& extents() const { return extents_; }
  const resbuf* lines() const { return head_; }

 private:
  bool item(const resbuf*& rb);
  bool circleOrArc(const ads_point centre, double r, const resbuf*& rb);
  bool marker(const ads_point p);
  bool arcChords(const ads_point centre, double r, double start, double end);
  bool segment(const ads_point p, const ads_point q);
  bool fail(const ACHAR* message) {
    acdbFail(message);
    return false;
  }

  Pass pass_;
  Extents extents_;
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

bool ItemWalk::run(const resbuf* rb) {
  while (rb != nullptr)
    if (!item(rb)) return false;
  return true;
}

bool ItemWalk::item(const resbuf*& rb) {
  if (rb->restype == RTSTR) {
    if (pass_ == Pass::Draw) g_image.colour = static_cast<short>(std::wcstol(rb->resval.rstring, nullptr, 10));
    rb = rb->rbnext;
    return true;
  }
  ads_point p;
  if (!takePoint(rb, p)) return fail(L"Expecting a point value");
  if (rb == nullptr) return fail(L"Short of a value");
  ads_point q;
  if (takePoint(rb, q)) return segment(p, q);
  double r;
  if (!takeNumber(rb, r)) return fail(L"Expecting a real or int value (radius)");
  if (r <= 0.0) return marker(p);
  return circleOrArc(p, r, rb);
}

// A number followed by another argument starts an arc; otherwise the item is a full circle.
bool ItemWalk::circleOrArc(const ads_point centre, double r, const resbuf*& rb) {
  if (!isNumber(rb)) return arcChords(centre, r, 0.0, kFullTurn);
  if (rb->rbnext == nullptr) {
    rb = nullptr;  // a lone number after the radius ends the items
    return arcChords(centre, r, 0.0, kFullTurn);
  }
  const double start = numberOf(rb);
  rb = rb->rbnext;
  double end;
  if (!takeNumber(rb, end)) return fail(L"Expecting a real or int value (end angle)");
  return arcChords(centre, r, start, end);
}

// A cross of two diagonals, 10 pixels from the point each way.
bool ItemWalk::marker(const ads_point p) {
  if (pass_ == Pass::Measure) {
    extents_.add(p);
    return true;
  }
  constexpr double pi = std::numbers::pi;
  const double d = 10.0 / g_image.scale;
  ads_point a, b, c, e;
  acutPolar(p, pi / 4, d, a);
  acutPolar(p, 3 * pi / 4, d, b);
  acutPolar(p, 5 * pi / 4, d, c);
  acutPolar(p, 7 * pi / 4, d, e);
  return segment(a, c) && segment(b, e);
}

bool ItemWalk::arcChords(const ads_point centre, double r, double start, double end) {
  double step = kQuarterTurn;
  if (pass_ == Pass::Draw) {
    // Up to 12 chords per half turn, fewer as the circle gets small against the image.
    const double q = ((g_image.width + g_image.height) / g_image.scale) / r / 4.0;
    const double m = std::fmax(1.0, q);
    const double s0 = 0.2617993877991494 + (m - 1.0) * 0.05;
    double n = std::trunc(std::numbers::pi / s0 + 0.5);
    if (!(n >= 2.0)) n = 2.0;
    step = std::numbers::pi / n;
  }
  if (!std::isfinite(start) || !std::isfinite(end)) return true;  // no angle to draw to: nothing drawn
  if (start > end) end += kFullTurn;
  // Chords beyond one turn only retrace the circle: the sweep is cut to the last turn, which
  // ends at the same angle, so a huge end angle costs one circle and not millions of chords.
  if (end - start > kFullTurn) start = end - kFullTurn;
  ads_point s, e;
  acutPolar(centre, start, r, s);
  if (pass_ == Pass::Measure) extents_.add(s);
  for (double a = start + step; end >= a;) {
    acutPolar(centre, a, r, e);
    if (!segment(s, e)) return false;
    ads_point_set(e, s);
    // At huge angles a step can vanish in rounding; the walk must still end.
    const double next = a + step;
    if (!(next > a)) break;
    a = next;
  }
  acutPolar(centre, end, r, e);
  return segment(s, e);
}

bool ItemWalk::segment(const ads_point p, const ads_point q) {
  if (pass_ == Pass::Measure) {
    extents_.add(p);
    extents_.add(q);
    return true;
  }
  resbuf* sublist = acutBuildList(RTLB, RTSHORT, static_cast<int>(pixelX(p)), RTSHORT,
                                  static_cast<int>(pixelY(p)), RTSHORT, static_cast<int>(pixelX(q)),
                                  RTSHORT, static_cast<int>(pixelY(q)), RTSHORT,
                                  static_cast<int>(g_image.colour), RTLE, 0);
  if (sublist == nullptr) return fail(L"Creat an AUTOLISP list failed");
  if (tail_ == nullptr)
    head_ = sublist;
  else
    tail_->rbnext = sublist;
  for (tail_ = sublist; tail_->rbnext != nullptr; tail_ = tail_->rbnext) {
  }
  return true;
}

// Centres the extents in the image with a 10 % margin. False when no finite positive scale
// exists: the extents have neither width nor height, or the image has no size.
bool fitImage(const Extents& ext) {
  const double dx = ext.maxX - ext.minX;
  const double dy = ext.maxY - ext.minY;
  const double scale = 0.9 * std::fmin(g_image.width / dx, g_image.height / dy);
  if (!(scale > 0.0) || !std::isfinite(scale)) return false;
  g_image.scale = scale;
  g_image.offsetX = (g_image.width / scale - ext.minX - ext.maxX) / 2.0;
  g_image.offsetY = (g_image.height / scale - ext.minY - ext.maxY) / 2.0;
  return true;
}

bool takeShortArgument(const resbuf*& rb, short& value) {
  if (rb == nullptr) {
    acdbFail(L"Short of a integer value");
    return false;
  }
  if (rb->restype != RTSHORT) {
    acdbFail(L"Expecting a integer value");
    return false;
  }
  value = rb->resval.rint;
  rb = rb->rbnext;
  return true;
}

}  // namespace

int lsp_transws(resbuf* args) {
  const resbuf* rb = args;
  short width, height;
  if (!takeShortArgument(rb, width) || !takeShortArgument(rb, height)) return RTERROR;
  g_image.width = width;
  g_image.height = height;
  if (rb == nullptr || !isNumber(rb)) return RTNORM;
  g_image.scale = numberOf(rb);
  rb = rb->rbnext;
  if (rb == nullptr) {
    acdbFail(L"Short of a point value");
    return RTERROR;
  }
  if (!isPoint(rb)) {
    acdbFail(L"Expecting a point value");
    return RTERROR;
  }
  g_image.offsetX = rb->resval.rpoint[X];
  g_image.offsetY = rb->resval.rpoint[Y];
  return RTNORM;
}

int lsp_cline_cir(resbuf* args) {
  g_image.colour = 7;
  if (args == nullptr) {
    acdbFail(L"Short of values ");
    return RTERROR;
  }
  const resbuf* items = args;
  const bool autoFit = args->restype == RTNIL;
  if (autoFit || (args->restype != RTSTR && !isPoint(args))) items = args->rbnext;

  if (autoFit) {
    ItemWalk measure(Pass::Measure);
    if (!measure.run(items)) return RTERROR;
    if (!fitImage(measure.extents())) return RTNORM;
  }
  ItemWalk draw(Pass::Draw);
  if (!draw.run(items)) return RTERROR;
  if (draw.lines() != nullptr) acedRetList(draw.lines());
  return RTNORM;
}

}  // namespace zyn::geometry

// dragm, drags and dragr: a selection set dragged with the host's acedDragGen, moved, scaled or
// rotated about a base point, with a rubber band from the base point and a distance and angle
// readout in the status area.
#include <cmath>
#include <cwchar>
#include <string>

#include "acedads.h"
#include "acedgraph.h"
#include "acedinput.h"
#include "acedpoints.h"
#include "acutads.h"
#include "common/arguments.h"
#include "lisp/interaction/drag_matrix.h"
#include "lisp/interaction/host_values.h"
#include "lisp/interaction/interaction_functions.h"
#include "lisp/interaction/xor_ink.h"

namespace zyn::interaction {

namespace {

constexpr double kDegreesPerRadian = 57.29577951;

struct DragState {
  ads_point base = {};     // B
  ads_point bandEnd = {};  // B'
  double viewSize = 0.0;   // the view seen at the last band drawing
  double viewX = 0.0, viewY = 0.0;
};

DragState& state() {
  static DragState s;
  return s;
}

// The value in the current units and precision, however long its text (a huge distance in
// decimal units runs to hundreds of digits): the buffer grows until the text fits.
std::wstring realText(double value) {
  constexpr std::size_t kLongestTried = 1 << 12;
  for (std::size_t size = 64; size <= kLongestTried; size *= 4) {
    std::wstring text(size, L'\0');
    if (acdbRToS(value, -1, -1, text.data(), size) == RTNORM) {
      text.resize(std::wcslen(text.c_str()));
      return text;
    }
  }
  return L"";
}

// The band step for the cursor m: the band point q, honouring ORTHOMODE and SNAPANG; the status
// readout and the band line follow it.
void bandStep(const ads_point m, ads_point q) {
  DragState& s = state();
  double dx = m[0] - s.base[0], dy = m[1] - s.base[1];
  if (shortVariable(L"orthomode") == 1) {
    const double a = realVariable(L"snapang");
    const double c = std::cos(a), sn = std::sin(a);
    if (std::fabs(dx * c + dy * sn) > std::fabs(-dx * sn + dy * c)) {
      const double t = dx * c + dy * sn;
      dx = t * c, dy = t * sn;
    } else {
      const double t = dy * c - dx * sn;
      dx = -t * sn, dy = t * c;
    }
  }
  q[0] = s.base[0] + dx;
  q[1] = s.base[1] + dy;
  q[2] = m[2];
  if (shortVariable(L"coords") == 0) {
    const std::wstring text = realText(std::hypot(dx, dy)) + L"< " + realText(acutAngle(s.base, q) * kDegreesPerRadian);
    acedGrText(-2, text.c_str(), 0);
  }
  const double viewSize = realVariable(L"viewsize");
  ads_point centre{};
  pointVariable(L"viewctr", centre);
  if (viewSize == s.viewSize && centre[0] == s.viewX && centre[1] == s.viewY) {
    drawXor(s.base, s.bandEnd);
  } else {
    s.viewSize = viewSize;
    s.viewX = centre[0];
    s.viewY = centre[1];
  }
  drawXor(s.base, q);
  copyPoint(q, s.bandEnd);
}

void ucsToWorld(const ads_point p, ads_point w) { convert(p, kUcs, kWorld, false, w); }

// Move and scale: the matrix made from the base point and the band's end, both in the world.
template <void (*Matrix)(const ads_point, const ads_point, ads_matrix)>
int baseToCursorCallback(ads_point cursor, ads_matrix m) {
  ads_point q{}, w0{}, w1{};
  bandStep(cursor, q);
  ucsToWorld(state().base, w0);
  ucsToWorld(q, w1);
  Matrix(w0, w1, m);
  return RTNORM;
}

int moveCallback(ads_point cursor, ads_matrix m) { return baseToCursorCallback<moveMatrix>(cursor, m); }
int scaleCallback(ads_point cursor, ads_matrix m) { return baseToCursorCallback<scaleMatrix>(cursor, m); }

// The UCS Z direction is taken as a direction (a displacement), so that a UCS whose origin is
// moved still turns the set in its own plane.
int rotateCallback(ads_point cursor, ads_matrix m) {
  ads_point q{}, w0{}, axis{};
  bandStep(cursor, q);
  ucsToWorld(state().base, w0);
  const ads_point z = {0.0, 0.0, 1.0};
  convert(z, kUcs, kWorld, true, axis);
  rotateMatrix(w0, axis, acutAngle(state().base, q), m);
  return RTNORM;
}

enum class DragKind { kMove, kScale, kRotate };

int dragSelection(const resbuf* args, DragKind kind) {
  const resbuf* node = args;
  const ACHAR* prompt = common::stringArgument(node);
  if (prompt) node = node->rbnext;
  if (!node || node->restype != RTPICKS) return RTNORM;
  ads_name set = {node->resval.rlname[0], node->resval.rlname[1]};
  ads_point base{};
  if (!common::pointArgument(node->rbnext, base)) return RTNORM;

  DragState& s = state();
  copyPoint(base, s.base);
  copyPoint(base, s.bandEnd);
  setPointVariable(L"lastpoint", base, RTPOINT);
  setShortVariable(L"coords", 0);
  int (*callback)(ads_point, ads_matrix) =
      kind == DragKind::kMove ? moveCallback : kind == DragKind::kScale ? scaleCallback : rotateCallback;
  ads_point picked{};
  const int rc = acedDragGen(set, prompt, 0, callback, picked);
  if (rc == RTKWORD || rc == RTSTR) {
    ACHAR text[512] = {};
    if (acedGetInput(text, sizeof text / sizeof text[0]) == RTNORM) acedRetStr(text);
  } else if (rc == RTNORM) {
    ads_point q{};
    bandStep(picked, q);
    if (kind == DragKind::kMove) acedRetPoint(q);
    else if (kind == DragKind::kScale) acedRetReal(acutDistance(s.base, q) / 1000.0);
    else acedRetReal(acutAngle(s.base, q));
  }
  drawXor(s.base, s.base);
  drawXor(s.base, s.bandEnd);
  setShortVariable(L"coords", 1);
  return RTNORM;
}

}  // namespace

int lsp_dragm(resbuf* args) { return dragSelection(args, DragKind::kMove); }
int lsp_drags(resbuf* args) { return dragSelection(args, DragKind::kScale); }
int lsp_dragr(resbuf* args) { return dragSelection(args, DragKind::kRotate); }

}  // namespace zyn::interaction

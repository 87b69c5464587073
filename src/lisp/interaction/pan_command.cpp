// c:dpan: an interactive pan over a scaled map of the drawing, driven by the cursor.
#include <algorithm>
#include <cmath>

#include "acdbads.h"
#include "acedads.h"
#include "acedcmd.h"
#include "acedgraph.h"
#include "acutads.h"
#include "lisp/interaction/host_values.h"
#include "lisp/interaction/interaction_functions.h"
#include "lisp/interaction/view_window.h"
#include "lisp/interaction/xor_ink.h"

namespace zyn::interaction {

namespace {

constexpr short kNoticeCode = 321;
constexpr int kEnter = 13;

struct Pan {
  ads_point v = {};     // the view centre V
  ads_point c = {};     // the drawing box's centre C (UCS)
  ads_point d = {};     // the offset D
  ads_point last = {};  // the last pan point P
  ads_point q = {};     // the far end Q of the line drawn last
  double k = 1.0, threshold = 0.0;
  bool lineShown = false;
};

void setUp(Pan& pan) {
  const DisplayBox box = drawingBox();
  pointVariable(L"viewctr", pan.v);
  const DisplayBox screen = virtualScreen();
  const double viewSize = realVariable(L"viewsize");
  const double scaledWidth = screen.width() != 0.0 ? box.width() * screen.height() / screen.width() : box.width();
  const double e = 1.02 * std::max(box.height(), scaledWidth);
  pan.k = viewSize != 0.0 ? e / viewSize : 1.0;
  const double f = pan.k < 2.0 ? 1.0 : 1.0 / (pan.k - 1.0);
  const ads_point centre = {(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0, box.z};
  convert(centre, kDisplay, kUcs, false, pan.c);
  pan.d[0] = f * (pan.v[0] - pan.c[0]);
  pan.d[1] = f * (pan.v[1] - pan.c[1]);
  pan.threshold = 1e-5 * e;
  pan.last[0] = box.minX;
  pan.last[1] = box.minY;
  pan.last[2] = box.z;
}

void moveTo(Pan& pan, const ads_point m) {
  if (std::fabs(m[0] - pan.last[0]) < pan.threshold && std::fabs(m[1] - pan.last[1]) < pan.threshold) return;
  const double ax = pan.v[0] - m[0], ay = pan.v[1] - m[1];
  pan.last[0] = pan.c[0] - pan.k * ax;
  pan.last[1] = pan.c[1] - pan.k * ay;
  pan.v[0] = ax + pan.last[0];
  pan.v[1] = ay + pan.last[1];
  pan.q[0] = pan.v[0] + pan.d[0];
  pan.q[1] = pan.v[1] + pan.d[1];
  pan.q[2] = pan.last[2];
  acedCommandS(RTSTR, L"'pan", RTPOINT, pan.last, RTPOINT, m, RTNONE);
  drawXor(pan.last, pan.q);
  pan.lineShown = true;
}

void zoomBy(Pan& pan, const ACHAR* factor, double dScale, double kScale) {
  acedCommandS(RTSTR, L"'zoom", RTSTR, factor, RTNONE);
  pan.d[0] *= dScale;
  pan.d[1] *= dScale;
  pan.k *= kScale;
  pan.lineShown = false;  // the zoom drew the screen anew: the line is gone with it
}

void runPan(Pan& pan) {
  for (;;) {
    int type = 0;
    resbuf event{};
    if (acedGrRead(1, &type, &event) != RTNORM) {
      if (pan.lineShown) drawXor(pan.last, pan.q);  // a cancelled pan leaves no line behind
      return;
    }
    if (type == 5) {
      moveTo(pan, event.resval.rpoint);
    } else if (type == 6 && event.resval.rint == 0) {
      zoomBy(pan, L"1.25x", 0.8, 1.25);
    } else if (type == 6 && event.resval.rint == 1) {
      zoomBy(pan, L".8x", 1.25, 0.8);
    } else if (type == 3 || (type == 2 && event.resval.rint == kEnter)) {
      if (pan.lineShown) drawXor(pan.last, pan.q);
      return;
    }
  }
}

}  // namespace

int lsp_c_dpan(resbuf* args) {
  if (args && args->restype == RTSHORT && args->resval.rint == kNoticeCode) {
    acutPrintf(L"\n动态平移: 移动光标平移视图, 左键或回车结束, 按钮 0 放大, 按钮 1 缩小.");
    return RTNORM;
  }
  ads_name last = {};
  if (acdbEntLast(last) != RTNORM) return RTNORM;
  SavedShortVariable osmode(L"osmode");
  SavedShortVariable snapmode(L"snapmode");
  Pan pan;
  setUp(pan);
  setShortVariable(L"osmode", 0);
  setShortVariable(L"snapmode", 0);
  setShortVariable(L"regenmode", 1);
  runPan(pan);
  return RTNORM;
}

}  // namespace zyn::interaction

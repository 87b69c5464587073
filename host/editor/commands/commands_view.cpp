// The view and the UCS: zoom (window, extents, all, center, previous, scale factors), pan and ucs.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "db/geometry.h"
#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

double aspect(Editor& ed) {
  const VarPoint screen = std::get<VarPoint>(*ed.variable(L"screensize"));
  return screen.y > 0.0 ? screen.x / screen.y : 1.0;
}

Point3 toDisplay(Editor& ed, const Point3& ucsPoint) { return ed.displayFrame().fromWorld(worldPoint(ed, ucsPoint)); }

void changeView(Editor& ed, const ViewState& view) {
  ed.previousViews.push_back(ed.view());
  if (ed.previousViews.size() > 10) ed.previousViews.erase(ed.previousViews.begin());
  ed.setView(view);
}

// The view that shows the box of display coordinates whole.
void fitBox(Editor& ed, Point3 lo, Point3 hi) {
  ViewState v = ed.view();
  v.centre = {0.5 * (lo.x + hi.x), 0.5 * (lo.y + hi.y), 0.0};
  const double height = std::max(hi.y - lo.y, (hi.x - lo.x) / aspect(ed));
  if (height > 0.0) v.height = height;
  changeView(ed, v);
}

void zoomWindow(Editor& ed, const Point3& a, const Point3& b) {
  const Point3 p = toDisplay(ed, a), q = toDisplay(ed, b);
  fitBox(ed, {std::min(p.x, q.x), std::min(p.y, q.y), 0}, {std::max(p.x, q.x), std::max(p.y, q.y), 0});
}

// The display box of the drawing's extents (of its limits too, for All); false when empty.
bool drawingBox(Editor& ed, bool withLimits, Point3& lo, Point3& hi) {
  const VarPoint mn = std::get<VarPoint>(*ed.variable(L"extmin"));
  const VarPoint mx = std::get<VarPoint>(*ed.variable(L"extmax"));
  lo = {1e300, 1e300, 0};
  hi = {-1e300, -1e300, 0};
  auto add = [&](const Point3& world) {
    const Point3 d = ed.displayFrame().fromWorld(world);
    lo.x = std::min(lo.x, d.x), lo.y = std::min(lo.y, d.y);
    hi.x = std::max(hi.x, d.x), hi.y = std::max(hi.y, d.y);
  };
  if (mn.x <= mx.x) {
    for (int i = 0; i < 8; ++i)
      add({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z});
  }
  if (withLimits || lo.x > hi.x) {
    const VarPoint a = std::get<VarPoint>(*ed.variable(L"limmin"));
    const VarPoint b = std::get<VarPoint>(*ed.variable(L"limmax"));
    add(worldPoint(ed, {a.x, a.y, 0}));
    add(worldPoint(ed, {b.x, b.y, 0}));
  }
  return lo.x <= hi.x;
}

// A scale factor as typed: "2x" relative to the view, "2xp" relative to paper space units
// (taken as the view here), "2" relative to the limits.
bool zoomScale(Editor& ed, const std::wstring& typed) {
  std::wstring t;
  for (wchar_t c : typed)
    if (c != L' ') t += wchar_t(std::towlower(c));
  bool relative = false;
  if (t.size() > 2 && t.compare(t.size() - 2, 2, L"xp") == 0) t.erase(t.size() - 2), relative = true;
  else if (t.size() > 1 && t.back() == L'x') t.pop_back(), relative = true;
  if (!t.empty() && t[0] == L'.') t.insert(0, L"0");
  wchar_t* end = nullptr;
  const double k = std::wcstod(t.c_str(), &end);
  if (t.empty() || !end || *end != 0 || !(k > 0.0) || !std::isfinite(k)) return false;
  ViewState v = ed.view();
  if (relative) {
    v.height /= k;
  } else {
    const VarPoint a = std::get<VarPoint>(*ed.variable(L"limmin"));
    const VarPoint b = std::get<VarPoint>(*ed.variable(L"limmax"));
    v.height = std::max(b.y - a.y, (b.x - a.x) / aspect(ed)) / k;
  }
  changeView(ed, v);
  return true;
}

CommandTask zoomCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Request r;
  r.prompt = L"Specify corner of window, enter a scale factor (nX or nXP), or\n[All/Center/Extents/Previous/Window] <real time>: ";
  r.accept = kPoint | kText | kEnter;
  r.keywords = {L"All", L"Center", L"Extents", L"Previous", L"Window"};
  Answer a = co_await cx.ask(r);
  if (a.kind == Answer::Enter) co_return;  // real time: nothing to do without a screen
  if (a.kind == Answer::Text) {
    if (!zoomScale(ed, a.text)) cx.message(L"Requires a distance, numberX, or option keyword.");
    co_return;
  }
  if (a.kind == Answer::Real) {
    if (!zoomScale(ed, std::to_wstring(a.real))) cx.message(L"Requires a distance, numberX, or option keyword.");
    co_return;
  }
  if (a.kind == Answer::Point || a.is(L"Window")) {
    Point3 first = a.point;
    if (a.is(L"Window")) {
      Answer f = co_await cx.ask(L"Specify first corner: ", kPoint);
      first = f.point;
    }
    Answer b = co_await cx.ask(L"Specify opposite corner: ", kPoint);
    zoomWindow(ed, first, b.point);
    co_return;
  }
  if (a.is(L"Extents") || a.is(L"All")) {
    Point3 lo, hi;
    if (drawingBox(ed, a.is(L"All"), lo, hi)) fitBox(ed, lo, hi);
    cx.message(L"Regenerating model.");
    co_return;
  }
  if (a.is(L"Previous")) {
    if (ed.previousViews.empty()) {
      cx.message(L"No previous view saved.");
      co_return;
    }
    ed.setView(ed.previousViews.back());
    ed.previousViews.pop_back();
    co_return;
  }
  // Center.
  Answer c = co_await cx.ask(L"Specify center point: ", kPoint);
  Request m;
  m.prompt = L"Enter magnification or height <" + lengthText(ed, ed.view().height) + L">: ";
  m.accept = kText | kEnter;
  Answer h = co_await cx.ask(m);
  ViewState v = ed.view();
  const Point3 d = toDisplay(ed, c.point);
  v.centre = {d.x, d.y, 0.0};
  if (h.kind == Answer::Text) {
    std::wstring t = h.text;
    const bool relative = !t.empty() && (t.back() == L'x' || t.back() == L'X');
    if (relative) t.pop_back();
    wchar_t* end = nullptr;
    const double k = std::wcstod(t.c_str(), &end);
    if (t.empty() || !end || *end != 0 || !(k > 0.0)) {
      cx.message(L"Requires a distance, numberX, or option keyword.");
      co_return;
    }
    v.height = relative ? v.height / k : k;
  }
  changeView(ed, v);
}

CommandTask panCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer a = co_await cx.ask(L"Specify base point or displacement: ", kPoint);
  Answer b = co_await cx.ask(L"Specify second point: ", kPoint | kEnter);
  // Enter takes the first answer as the displacement itself.
  const Point3 from = b.kind == Answer::Point ? a.point : Point3{0, 0, 0};
  const Point3 to = b.kind == Answer::Point ? b.point : a.point;
  const Point3 shift = toDisplay(ed, to) - toDisplay(ed, from);
  ViewState v = ed.view();
  // The drawing moves with the pointer, so the view's centre moves the other way.
  v.centre = {v.centre.x - shift.x, v.centre.y - shift.y, 0.0};
  changeView(ed, v);
}

// --- ucs -------------------------------------------------------------------------------------

void changeUcs(Editor& ed, const UcsState& ucs) {
  ed.previousUcs.push_back(ed.ucs());
  if (ed.previousUcs.size() > 10) ed.previousUcs.erase(ed.previousUcs.begin());
  ed.setUcs(ucs);
  ed.setVariable(L"ucsname", VarValue(std::wstring()));
}

CommandTask ucsCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  cx.message(std::wstring(L"Current ucs name:  *") + (ed.ucs().isWorld() ? L"WORLD" : L"NO NAME") + L"*");
  Answer a = co_await cx.ask(L"Specify origin of UCS or [Origin/Previous/World/X/Y/Z] <World>: ",
                             kPoint | kEnter, L"Origin Previous World X Y Z");
  if (a.kind == Answer::Enter || a.is(L"World")) {
    changeUcs(ed, UcsState{});
    co_return;
  }
  if (a.is(L"Previous")) {
    if (ed.previousUcs.empty()) {
      cx.message(L"No previous UCS saved.");
      co_return;
    }
    ed.setUcs(ed.previousUcs.back());
    ed.previousUcs.pop_back();
    co_return;
  }
  const Frame f = ed.ucsFrame();
  if (a.is(L"X") || a.is(L"Y") || a.is(L"Z")) {
    const std::wstring axis = a.is(L"X") ? L"X" : a.is(L"Y") ? L"Y" : L"Z";
    Request r;
    r.prompt = L"Specify rotation angle about " + axis + L" axis <90>: ";
    r.accept = kAngle | kEnter;
    Answer t = co_await cx.ask(r);
    // The prompt's default is a quarter turn; an answer is read from east, counter-clockwise.
    const double angle = t.kind == Answer::Real ? t.real - ed.realVariable(L"angbase") : M_PI / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    // A right-handed turn about the axis: about X, Y turns towards Z; about Y, Z towards X;
    // about Z, X towards Y.
    UcsState u = ed.ucs();
    if (axis == L"X") u.yDir = c * f.y + s * f.z;
    else if (axis == L"Y") u.xDir = c * f.x - s * f.z;
    else u.xDir = c * f.x + s * f.y, u.yDir = c * f.y - s * f.x;
    changeUcs(ed, u);
    co_return;
  }
  Point3 origin = a.point;
  if (a.is(L"Origin")) {
    Answer o = co_await cx.ask(L"Specify new origin point <0,0,0>: ", kPoint | kEnter);
    origin = o.kind == Answer::Point ? o.point : Point3{0, 0, 0};
  }
  UcsState u = ed.ucs();
  u.origin = f.toWorld(origin);
  if (!a.is(L"Origin")) {
    // A point on the new X axis turns it about its Z axis.
    Answer x = co_await cx.ask(L"Specify point on X-axis or <Accept>: ", kPoint | kEnter);
    if (x.kind == Answer::Point) {
      const Point3 dir = f.toWorld(x.point) - u.origin;
      const Point3 inPlane = dir - dot(dir, f.z) * f.z;
      if (length(inPlane) > 0.0) {
        u.xDir = unit(inPlane);
        u.yDir = cross(f.z, u.xDir);
      }
    }
  }
  changeUcs(ed, u);
}

}  // namespace

ZYN_EDITOR_TRANSPARENT_COMMAND(L"zoom", zoomCommand);
ZYN_EDITOR_TRANSPARENT_COMMAND(L"pan", panCommand);
ZYN_EDITOR_COMMAND(L"ucs", ucsCommand);

}  // namespace zyn::editor

// The shape commands: point, rectang, polygon, donut and ellipse.
#include <cmath>

#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

void storeReal(Editor& ed, const wchar_t* name, double value) { ed.sysvars().store(name, VarValue(value)); }

// --- point -----------------------------------------------------------------------------------

CommandTask pointCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  cx.message(L"Current point modes:  PDMODE=" + std::to_wstring(ed.shortVariable(L"pdmode")) +
             L"  PDSIZE=" + lengthText(ed, ed.realVariable(L"pdsize")));
  Answer a = co_await cx.ask(L"Specify a point: ", kPoint);
  makeEntity(cx, {db::Group(0, std::wstring(L"POINT")), db::Group(10, worldPoint(ed, a.point))}, true);
}

// --- rectang ---------------------------------------------------------------------------------

void notBuilt(CommandContext& cx, const std::wstring& option) {
  cx.message(L"The " + option + L" option of " + cx.name() + L" is not available in this host.");
}

CommandTask rectangCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  double width = 0.0, elevation = ed.realVariable(L"elevation"), thickness = ed.realVariable(L"thickness");
  Answer a;
  for (;;) {
    a = co_await cx.ask(L"Specify first corner point or [Chamfer/Elevation/Fillet/Thickness/Width]: ", kPoint,
                        L"Chamfer Elevation Fillet Thickness Width");
    if (a.kind == Answer::Point) break;
    if (a.is(L"Chamfer") || a.is(L"Fillet")) {
      notBuilt(cx, a.text);
      continue;
    }
    Request r;
    r.accept = kDistance | kEnter;
    if (a.is(L"Width")) {
      r.prompt = L"Specify line width for rectangles <" + lengthText(ed, width) + L">: ";
      r.nonNegative = true;
      Answer w = co_await cx.ask(r);
      if (w.kind == Answer::Real) width = w.real;
    } else if (a.is(L"Elevation")) {
      r.prompt = L"Specify the elevation for rectangles <" + lengthText(ed, elevation) + L">: ";
      Answer e = co_await cx.ask(r);
      if (e.kind == Answer::Real) elevation = e.real;
    } else {
      r.prompt = L"Specify thickness for rectangles <" + lengthText(ed, thickness) + L">: ";
      Answer t = co_await cx.ask(r);
      if (t.kind == Answer::Real) thickness = t.real;
    }
  }
  const Point3 first = a.point;
  Answer b;
  for (;;) {
    b = co_await cx.ask(L"Specify other corner point or [Area/Dimensions/Rotation]: ", kPoint,
                        L"Area Dimensions Rotation");
    if (b.kind == Answer::Point) break;
    notBuilt(cx, b.text);
  }
  const Point3 p = b.point;
  const double z = elevation;
  // From the first corner along X to the other corner's X, then to the other corner.
  const std::vector<Point3> corners{{first.x, first.y, z}, {p.x, first.y, z}, {p.x, p.y, z}, {first.x, p.y, z}};
  db::ObjectId id = makeLightPolyline(cx, corners, {}, true, width);
  if (!id.isNull() && thickness != 0.0)
    db::entmod(ed.database(), {db::Group(-1, db::HandleRef{ed.database().get(id)->handle()}), db::Group(39, thickness)});
}

// --- polygon ---------------------------------------------------------------------------------

// The polygon of `sides` vertices about the centre, the first at centre + first, each next one
// a turn of 2 pi / sides on (counter-clockwise).
std::vector<Point3> regularPolygon(const Point3& centre, const Point3& first, int sides) {
  std::vector<Point3> out;
  for (int i = 0; i < sides; ++i) {
    const double t = 2.0 * M_PI * i / sides, c = std::cos(t), s = std::sin(t);
    out.push_back({centre.x + first.x * c - first.y * s, centre.y + first.x * s + first.y * c, centre.z});
  }
  return out;
}

Point3 polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle), 0.0}; }

CommandTask polygonCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  int sides = ed.shortVariable(L"polysides");
  for (;;) {
    Request r;
    r.prompt = L"Enter number of sides <" + std::to_wstring(sides) + L">: ";
    r.accept = kInteger | kEnter;
    Answer n = co_await cx.ask(r);
    if (n.kind == Answer::Enter) break;
    if (n.integer >= 3 && n.integer <= 1024) {
      sides = n.integer;
      break;
    }
    cx.message(L"Requires an integer between 3 and 1024.");
  }
  ed.sysvars().store(L"polysides", VarValue(short(sides)));
  Answer c = co_await cx.ask(L"Specify center of polygon or [Edge]: ", kPoint, L"Edge");
  if (c.is(L"Edge")) {
    Answer p = co_await cx.ask(L"Specify first endpoint of edge: ", kPoint);
    Request r;
    r.prompt = L"Specify second endpoint of edge: ";
    r.accept = kPoint;
    Answer q = co_await cx.ask(r);
    // The polygon lies to the left of the edge, counter-clockwise from its first endpoint.
    const Point3 edge = q.point - p.point;
    const double side = length(edge);
    if (side <= 0.0) {
      cx.message(L"Invalid edge.");
      co_return;
    }
    const double apothem = side / (2.0 * std::tan(M_PI / sides));
    const Point3 mid = 0.5 * (p.point + q.point);
    const Point3 left{-edge.y / side, edge.x / side, 0.0};
    const Point3 centre = mid + apothem * left;
    makeLightPolyline(cx, regularPolygon(centre, p.point - centre, sides), {}, true);
    co_return;
  }
  const Point3 centre = c.point;
  Answer o = co_await cx.ask(L"Enter an option [Inscribed in circle/Circumscribed about circle] <I>: ", kEnter,
                             L"Inscribed Circumscribed");
  const bool inscribed = !o.is(L"Circumscribed");
  Request r;
  r.prompt = L"Specify radius of circle: ";
  r.accept = kDistance | kPoint;
  r.base = centre;
  r.positive = true;
  Answer rad = co_await cx.ask(r);
  double radius = 0.0, toward = -M_PI / 2.0;  // a typed radius puts an edge at the bottom, level
  if (rad.kind == Answer::Point) {
    radius = std::hypot(rad.point.x - centre.x, rad.point.y - centre.y);
    toward = std::atan2(rad.point.y - centre.y, rad.point.x - centre.x);
    if (radius <= 0.0) {
      cx.message(L"Value must be positive and nonzero.");
      co_return;
    }
  } else {
    radius = rad.real;
  }
  // Inscribed: a vertex at the point (or the bottom edge level); circumscribed: the middle of an edge.
  const bool vertexToward = inscribed && rad.kind == Answer::Point;
  const double circum = inscribed ? radius : radius / std::cos(M_PI / sides);
  const Point3 first = vertexToward ? Point3{rad.point.x - centre.x, rad.point.y - centre.y, 0.0}
                                    : polar(circum, toward - M_PI / sides);
  makeLightPolyline(cx, regularPolygon(centre, first, sides), {}, true);
}

// --- donut -----------------------------------------------------------------------------------

CommandTask donutCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Request r;
  r.prompt = L"Specify inside diameter of donut <" + lengthText(ed, ed.realVariable(L"donutid")) + L">: ";
  r.accept = kDistance | kEnter;
  r.nonNegative = true;
  Answer in = co_await cx.ask(r);
  const double inside = in.kind == Answer::Real ? in.real : ed.realVariable(L"donutid");
  r.prompt = L"Specify outside diameter of donut <" + lengthText(ed, ed.realVariable(L"donutod")) + L">: ";
  r.nonNegative = false;
  r.positive = true;
  Answer out = co_await cx.ask(r);
  const double outside = out.kind == Answer::Real ? out.real : ed.realVariable(L"donutod");
  if (inside >= outside) {
    cx.message(L"Inside diameter must be less than outside diameter.");
    co_return;
  }
  storeReal(ed, L"donutid", inside);
  storeReal(ed, L"donutod", outside);
  // Two half circles along the middle of the ring, as wide as the ring.
  const double mid = (inside + outside) / 4.0, width = (outside - inside) / 2.0;
  for (;;) {
    Answer c = co_await cx.ask(L"Specify center of donut or <exit>: ", kPoint | kEnter);
    if (c.kind == Answer::Enter) co_return;
    const Point3 p = c.point;
    makeLightPolyline(cx, {{p.x - mid, p.y, p.z}, {p.x + mid, p.y, p.z}}, {1.0, 1.0}, true, width);
  }
}

// --- ellipse ---------------------------------------------------------------------------------

// An ELLIPSE from its centre, the end of its first axis and the half length of the other (UCS).
void makeEllipse(CommandContext& cx, const Point3& centre, const Point3& axisEnd, double other) {
  Editor& ed = cx.editor();
  const Point3 c = worldPoint(ed, centre);
  Point3 major = worldPoint(ed, axisEnd) - c;
  const double half = length(major);
  if (half <= 0.0 || other <= 0.0) {
    cx.message(L"Invalid ellipse.");
    return;
  }
  double ratio = other / half;
  if (ratio > 1.0) {
    // The other axis is the longer: it becomes the major axis, a quarter turn on from the first.
    const Point3 n = ucsNormal(ed);
    major = (other / half) * cross(n, major);
    ratio = half / other;
  }
  makeEntity(cx, {db::Group(0, std::wstring(L"ELLIPSE")),
                  db::Group(100, std::wstring(L"AcDbEllipse")), db::Group(10, c), db::Group(11, major),
                  db::Group(210, ucsNormal(ed)), db::Group(40, ratio), db::Group(41, 0.0), db::Group(42, 2.0 * M_PI)},
             false);
}

CommandTask ellipseCommand(CommandContext& cx) {
  Answer a;
  for (;;) {
    a = co_await cx.ask(L"Specify axis endpoint of ellipse or [Arc/Center]: ", kPoint, L"Arc Center");
    if (!a.is(L"Arc")) break;
    notBuilt(cx, L"Arc");
  }
  Point3 centre, axisEnd;
  if (a.is(L"Center")) {
    Answer c = co_await cx.ask(L"Specify center of ellipse: ", kPoint);
    Answer e = co_await cx.ask(L"Specify endpoint of axis: ", kPoint);
    centre = c.point;
    axisEnd = e.point;
  } else {
    Answer e = co_await cx.ask(L"Specify other endpoint of axis: ", kPoint);
    centre = 0.5 * (a.point + e.point);
    axisEnd = e.point;
  }
  Request r;
  r.prompt = L"Specify distance to other axis or [Rotation]: ";
  r.accept = kDistance;
  r.keywords = {L"Rotation"};
  r.base = centre;
  r.positive = true;
  Answer d = co_await cx.ask(r);
  double other = d.real;
  if (d.is(L"Rotation")) {
    // The circle on the first axis seen turned about that axis by the angle.
    Request t;
    t.prompt = L"Specify rotation around major axis: ";
    t.accept = kAngle;
    t.base = centre;
    Answer angle = co_await cx.ask(t);
    // The host takes a turn of 0 to 89.4 degrees (either way).
    const double turn = std::fmod(std::fabs(angle.real), M_PI);
    if (std::fabs(std::cos(turn)) < std::cos(89.4 * M_PI / 180.0) - 1e-12) {
      cx.message(L"*Invalid*");
      co_return;
    }
    other = length(axisEnd - centre) * std::fabs(std::cos(turn));
  }
  makeEllipse(cx, centre, axisEnd, other);
}

}  // namespace

ZYN_EDITOR_COMMAND(L"point", pointCommand);
ZYN_EDITOR_COMMAND(L"rectang", rectangCommand);
ZYN_EDITOR_COMMAND(L"rectangle", rectangCommand);
ZYN_EDITOR_COMMAND(L"polygon", polygonCommand);
ZYN_EDITOR_COMMAND(L"donut", donutCommand);
ZYN_EDITOR_COMMAND(L"doughnut", donutCommand);
ZYN_EDITOR_COMMAND(L"ellipse", ellipseCommand);

}  // namespace zyn::editor

// The drawing commands: line, pline, solid, circle and arc.
#include <array>
#include <cmath>
#include <vector>

#include "db/entity_names.h"
#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

Point3 lastPoint(Editor& ed) {
  std::optional<VarValue> v = ed.variable(L"lastpoint");
  if (v && std::holds_alternative<VarPoint>(*v)) {
    const VarPoint p = std::get<VarPoint>(*v);
    return {p.x, p.y, p.z};
  }
  return {};
}

db::ObjectId makeLine(CommandContext& cx, const Point3& from, const Point3& to) {
  Editor& ed = cx.editor();
  // Built in place, in a list that keeps its storage from one line to the next; room is left
  // for the current properties. One shared text for the type: a copy of it is a count.
  static const db::Text kLine(L"LINE");
  db::Groups& groups = cx.entityGroups();
  groups.reserve(6);
  groups.emplace_back(0, kLine);
  groups.emplace_back(10, worldPoint(ed, from));
  groups.emplace_back(11, worldPoint(ed, to));
  return makeEntityFrom(cx, groups, false);
}

void eraseMade(Editor& ed, db::ObjectId id) {
  if (!id.isNull()) db::entdel(ed.database(), id);
}

// --- line ------------------------------------------------------------------------------------

// The points a line command has taken, each with the segment that ends at it (none at the
// first). The first few are kept in place, in the command's frame; the rest in a list.
class LinePath {
 public:
  struct Vertex {
    Point3 point;
    db::ObjectId segment;
  };
  void push(const Vertex& v) {
    if (size_ < kInPlace) first_[size_] = v;
    else more_.push_back(v);
    ++size_;
  }
  void pop() {
    --size_;
    if (size_ >= kInPlace) more_.pop_back();
  }
  size_t size() const { return size_; }
  const Vertex& front() const { return first_[0]; }
  const Vertex& back() const { return size_ <= kInPlace ? first_[size_ - 1] : more_.back(); }

 private:
  static constexpr size_t kInPlace = 4;
  std::array<Vertex, kInPlace> first_{};
  std::vector<Vertex> more_;
  size_t size_ = 0;
};

CommandTask lineCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer a = co_await cx.ask(L"Specify first point: ", kPoint | kEnter);
  // Enter goes on from the last point given.
  LinePath path;
  path.push({a.kind == Answer::Point ? a.point : lastPoint(ed), {}});
  for (;;) {
    const bool canClose = path.size() >= 3;
    a = co_await cx.ask(canClose ? L"Specify next point or [Close/Undo]: " : L"Specify next point or [Undo]: ",
                        kPoint | kEnter, canClose ? L"Close Undo" : L"Undo");
    if (a.kind == Answer::Enter) co_return;
    if (a.is(L"Undo")) {
      if (path.size() == 1) {
        cx.message(L"All segments already undone.");
        continue;
      }
      eraseMade(ed, path.back().segment);
      path.pop();
      continue;
    }
    if (a.is(L"Close")) {
      makeLine(cx, path.back().point, path.front().point);
      co_return;
    }
    const db::ObjectId segment = makeLine(cx, path.back().point, a.point);
    path.push({a.point, segment});
  }
}

// --- pline -----------------------------------------------------------------------------------

struct PlineVertex {
  Point3 point;  // UCS
  double bulge = 0.0;
  double startWidth = 0.0, endWidth = 0.0;
};

// The polyline is made when the command ends, also when it is cancelled: what was drawn stays.
// Not when the drawing it was begun in has been replaced (a new drawing cancels the command).
struct PlineBuilder {
  CommandContext& cx;
  uint64_t drawing;  // the serial of the drawing it belongs to
  std::vector<PlineVertex> vertices;
  bool closed = false;
  bool made = false;

  ~PlineBuilder() { make(); }
  void make() {
    if (made || vertices.size() < 2) return;
    made = true;
    Editor& ed = cx.editor();
    if (ed.database().serial() != drawing) return;
    db::Groups g{db::Group(0, std::wstring(L"LWPOLYLINE")), db::Group(90, int32_t(vertices.size())),
                 db::Group(70, int32_t(closed ? 1 : 0))};
    const double elevation = ocsPoint(ed, worldPoint(ed, vertices.front().point)).z;
    if (elevation != 0.0) g.emplace_back(38, elevation);
    for (const PlineVertex& v : vertices) {
      const Point3 o = ocsPoint(ed, worldPoint(ed, v.point));
      g.emplace_back(10, Point3{o.x, o.y, 0.0}, true);
      if (v.startWidth != 0.0 || v.endWidth != 0.0) {
        g.emplace_back(40, v.startWidth);
        g.emplace_back(41, v.endWidth);
      }
      if (v.bulge != 0.0) g.emplace_back(42, v.bulge);
    }
    makeEntity(cx, std::move(g), true);
  }
};

// The direction in which the path leaves its last vertex.
Point3 endTangent(const std::vector<PlineVertex>& v) {
  if (v.size() < 2) return {1, 0, 0};
  const PlineVertex& a = v[v.size() - 2];
  const Point3 chord = v.back().point - a.point;
  const double turn = 2.0 * std::atan(a.bulge);  // half the included angle
  const double c = std::cos(turn), s = std::sin(turn);
  return unit(Point3{chord.x * c - chord.y * s, chord.x * s + chord.y * c, 0.0});
}

CommandTask plineCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer a = co_await cx.ask(L"Specify start point: ", kPoint);
  PlineBuilder pl{cx, ed.database().serial(), {}, false, false};
  double width = ed.realVariable(L"plinewid");
  pl.vertices.push_back({a.point, 0.0, width, width});
  cx.message(L"Current line-width is " + lengthText(ed, width));
  bool arcMode = false;
  for (;;) {
    const bool canClose = pl.vertices.size() >= 3;
    const wchar_t* keywords = L"CLose Line Undo Width";
    const wchar_t* prompt = L"Specify endpoint of arc or [CLose/Line/Undo/Width]: ";
    if (!arcMode) {
      keywords = canClose ? L"Arc Close Undo Width" : L"Arc Undo Width";
      prompt = canClose ? L"Specify next point or [Arc/Close/Undo/Width]: " : L"Specify next point or [Arc/Undo/Width]: ";
    }
    a = co_await cx.ask(prompt, kPoint | kEnter, keywords);
    if (a.kind == Answer::Enter) break;
    if (a.is(L"Arc")) {
      arcMode = true;
      continue;
    }
    if (a.is(L"Line")) {
      arcMode = false;
      continue;
    }
    if (a.is(L"Undo")) {
      if (pl.vertices.size() > 1) pl.vertices.pop_back();
      pl.vertices.back().bulge = 0.0;
      continue;
    }
    if (a.is(L"Width")) {
      Request r;
      r.prompt = L"Specify starting width <" + lengthText(ed, width) + L">: ";
      r.accept = kDistance | kEnter;
      r.base = pl.vertices.back().point;
      r.nonNegative = true;
      Answer w = co_await cx.ask(r);
      const double start = w.kind == Answer::Real ? w.real : width;
      r.prompt = L"Specify ending width <" + lengthText(ed, start) + L">: ";
      w = co_await cx.ask(r);
      width = w.kind == Answer::Real ? w.real : start;
      pl.vertices.back().startWidth = start;
      pl.vertices.back().endWidth = width;
      continue;
    }
    if (a.is(L"Close") || a.is(L"CLose")) {
      if (arcMode && pl.vertices.size() >= 2) {
        // The closing arc goes on tangent to the path back to the start.
        const Point3 t = endTangent(pl.vertices);
        const Point3 chord = pl.vertices.front().point - pl.vertices.back().point;
        const double half = std::atan2(t.x * chord.y - t.y * chord.x, dot(t, chord));
        pl.vertices.back().bulge = std::tan(half / 2.0);
      }
      pl.closed = true;
      break;
    }
    PlineVertex& last = pl.vertices.back();
    if (arcMode) {
      // A tangent arc: the angle from the tangent to the chord is half the included angle.
      const Point3 t = endTangent(pl.vertices);
      const Point3 chord = a.point - last.point;
      const double half = std::atan2(t.x * chord.y - t.y * chord.x, dot(t, chord));
      last.bulge = std::tan(half / 2.0);
    }
    pl.vertices.push_back({a.point, 0.0, width, width});
  }
  pl.make();
}

// --- solid -----------------------------------------------------------------------------------

CommandTask solidCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer a = co_await cx.ask(L"Specify first point: ", kPoint);
  Point3 first = a.point;
  a = co_await cx.ask(L"Specify second point: ", kPoint);
  Point3 second = a.point;
  for (;;) {
    a = co_await cx.ask(L"Specify third point: ", kPoint | kEnter);
    if (a.kind == Answer::Enter) co_return;
    const Point3 third = a.point;
    a = co_await cx.ask(L"Specify fourth point or <exit>: ", kPoint | kEnter);
    // Enter makes a triangle: its fourth corner is its third.
    const Point3 fourth = a.kind == Answer::Point ? a.point : third;
    db::Groups g{db::Group(0, std::wstring(L"SOLID"))};
    const Point3 corners[4] = {first, second, third, fourth};
    for (int i = 0; i < 4; ++i) g.emplace_back(10 + i, ocsPoint(ed, worldPoint(ed, corners[i])));
    makeEntity(cx, std::move(g), true);
    // The next piece starts from this one's last edge.
    first = third;
    second = fourth;
  }
}

// --- circle ----------------------------------------------------------------------------------

db::ObjectId makeCircle(CommandContext& cx, const Point3& centre, double radius) {
  Editor& ed = cx.editor();
  return makeEntity(cx, {db::Group(0, std::wstring(L"CIRCLE")), db::Group(10, ocsPoint(ed, worldPoint(ed, centre))),
                         db::Group(40, radius)},
                    true);
}

// The centre of the circle through three points in the XY plane; false when they are in a line.
bool circleThrough(const Point3& a, const Point3& b, const Point3& c, Point3& centre) {
  const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12) return false;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
            (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z};
  return true;
}

CommandTask circleCommand(CommandContext& cx) {
  Answer a = co_await cx.ask(L"Specify center point for circle or [3P/2P]: ", kPoint, L"3P 2P");
  if (a.is(L"2P")) {
    Answer p = co_await cx.ask(L"Specify first end point of circle's diameter: ", kPoint);
    Answer q = co_await cx.ask(L"Specify second end point of circle's diameter: ", kPoint);
    makeCircle(cx, 0.5 * (p.point + q.point), 0.5 * length(q.point - p.point));
    co_return;
  }
  if (a.is(L"3P")) {
    Answer p = co_await cx.ask(L"Specify first point on circle: ", kPoint);
    Answer q = co_await cx.ask(L"Specify second point on circle: ", kPoint);
    Answer r = co_await cx.ask(L"Specify third point on circle: ", kPoint);
    Point3 centre;
    if (!circleThrough(p.point, q.point, r.point, centre)) {
      cx.message(L"Circle does not exist.");
      co_return;
    }
    makeCircle(cx, centre, length(p.point - centre));
    co_return;
  }
  const Point3 centre = a.point;
  Request r;
  r.prompt = L"Specify radius of circle or [Diameter]: ";
  r.accept = kDistance;
  r.keywords = {L"Diameter"};
  r.base = centre;
  r.positive = true;
  Answer radius = co_await cx.ask(r);
  if (radius.is(L"Diameter")) {
    r.prompt = L"Specify diameter of circle: ";
    r.keywords.clear();
    Answer d = co_await cx.ask(r);
    makeCircle(cx, centre, 0.5 * d.real);
    co_return;
  }
  makeCircle(cx, centre, radius.real);
}

// --- arc -------------------------------------------------------------------------------------

// An arc from its centre, start point and end point (counter-clockwise), in the UCS.
void makeArc(CommandContext& cx, const Point3& centre, const Point3& start, const Point3& end) {
  Editor& ed = cx.editor();
  const Point3 c = ocsPoint(ed, worldPoint(ed, centre));
  const Point3 s = ocsPoint(ed, worldPoint(ed, start));
  const Point3 e = ocsPoint(ed, worldPoint(ed, end));
  const double radius = std::hypot(s.x - c.x, s.y - c.y);
  if (radius <= 0.0) {
    cx.message(L"Invalid arc.");
    return;
  }
  auto angleOf = [&](const Point3& p) {
    double t = std::atan2(p.y - c.y, p.x - c.x);
    return t < 0 ? t + 2 * M_PI : t;
  };
  makeEntity(cx, {db::Group(0, std::wstring(L"ARC")), db::Group(10, c), db::Group(40, radius),
                  db::Group(50, angleOf(s)), db::Group(51, angleOf(e))},
             true);
}

CommandTask arcCommand(CommandContext& cx) {
  Answer a = co_await cx.ask(L"Specify start point of arc or [Center]: ", kPoint, L"Center");
  if (a.is(L"Center")) {
    Answer c = co_await cx.ask(L"Specify center point of arc: ", kPoint);
    Answer s = co_await cx.ask(L"Specify start point of arc: ", kPoint);
    Answer e = co_await cx.ask(L"Specify end point of arc: ", kPoint);
    makeArc(cx, c.point, s.point, e.point);
    co_return;
  }
  const Point3 start = a.point;
  a = co_await cx.ask(L"Specify second point of arc or [Center/End]: ", kPoint, L"Center End");
  if (a.is(L"Center")) {
    Answer c = co_await cx.ask(L"Specify center point of arc: ", kPoint);
    Answer e = co_await cx.ask(L"Specify end point of arc: ", kPoint);
    makeArc(cx, c.point, start, e.point);
    co_return;
  }
  if (a.is(L"End")) {
    Answer e = co_await cx.ask(L"Specify end point of arc: ", kPoint);
    Answer c = co_await cx.ask(L"Specify center point of arc: ", kPoint);
    makeArc(cx, c.point, start, e.point);
    co_return;
  }
  const Point3 second = a.point;
  Answer e = co_await cx.ask(L"Specify end point of arc: ", kPoint);
  Point3 centre;
  if (!circleThrough(start, second, e.point, centre)) {
    cx.message(L"Invalid arc.");
    co_return;
  }
  // Through the second point: counter-clockwise from start to end when the turn is to the left.
  const double turn = (second.x - start.x) * (e.point.y - start.y) - (second.y - start.y) * (e.point.x - start.x);
  if (turn > 0) makeArc(cx, centre, start, e.point);
  else makeArc(cx, centre, e.point, start);
}

}  // namespace

ZYN_EDITOR_COMMAND(L"line", lineCommand);
ZYN_EDITOR_COMMAND(L"pline", plineCommand);
ZYN_EDITOR_COMMAND(L"solid", solidCommand);
ZYN_EDITOR_COMMAND(L"circle", circleCommand);
ZYN_EDITOR_COMMAND(L"arc", arcCommand);

}  // namespace zyn::editor

// The commands that move and change what is drawn: move, copy, rotate, scale, mirror, offset
// and explode.
#include <cmath>

#include "db/geometry.h"
#include "editor/commands/command_support.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

bool isLive(db::Database& db, db::ObjectId id) {
  const db::Object* o = db.get(id);
  return o && !o->isErased() && o->isEntity();
}

// Applies the transformation to each entity; one that cannot take it is named, once.
void transformAll(CommandContext& cx, const std::vector<db::ObjectId>& ids, const db::Matrix3d& m,
                  const db::TransformOptions& options = {}) {
  db::Database& db = cx.editor().database();
  for (db::ObjectId id : ids) {
    if (!isLive(db, id)) continue;
    std::string why;
    if (!db::transformEntity(db, *db.get(id), m, options, &why))
      cx.message(L"Cannot change the " + db.get(id)->type() + L": " + fromUtf8(why) + L".");
  }
}

// A copy of an entity (and of its vertices or attributes) in the same space; null when refused.
db::ObjectId copyEntity(CommandContext& cx, db::ObjectId id) {
  db::Database& db = cx.editor().database();
  std::optional<db::Groups> data = db::entget(db, id);
  if (!data) return {};
  db::EntityResult made = db::entmake(db, copyableGroups(*data));
  if (made.outcome == db::EntityResult::Refused || made.outcome == db::EntityResult::BadGroup) {
    cx.message(L"Cannot copy the " + db.get(id)->type() + L": " + made.message);
    return {};
  }
  const std::vector<db::ObjectId> parts = db.get(id)->children();
  for (db::ObjectId part : parts) {
    std::optional<db::Groups> p = db::entget(db, part);
    if (p) made = db::entmake(db, copyableGroups(*p));
  }
  if (!made.ok()) {
    db::entmakeCancel(db);
    return {};
  }
  return db.lastEntity();
}

// Copies of the entities, transformed; a copy that cannot be transformed is not kept.
void copyAll(CommandContext& cx, const std::vector<db::ObjectId>& ids, const db::Matrix3d& m,
             const db::TransformOptions& options = {}) {
  db::Database& db = cx.editor().database();
  for (db::ObjectId id : ids) {
    if (!isLive(db, id)) continue;
    db::ObjectId copy = copyEntity(cx, id);
    if (copy.isNull()) continue;
    std::string why;
    if (!db::transformEntity(db, *db.get(copy), m, options, &why)) {
      cx.message(L"Cannot copy the " + db.get(id)->type() + L": " + fromUtf8(why) + L".");
      db::entdel(db, copy);
    }
  }
}

// A transformation given in UCS coordinates (a turn about the UCS Z axis, a mirror in a line
// of the UCS XY plane), as the WCS sees it.
db::Matrix3d inUcs(Editor& ed, const db::Matrix3d& ucsMatrix) {
  const Frame f = ed.ucsFrame();
  db::Matrix3d toWorld, fromWorld;
  const Point3 axes[3] = {f.x, f.y, f.z};
  for (int c = 0; c < 3; ++c) {
    const double v[3] = {axes[c].x, axes[c].y, axes[c].z};
    for (int r = 0; r < 3; ++r) toWorld.m[r][c] = v[r], fromWorld.m[c][r] = v[r];
  }
  toWorld = db::Matrix3d::translation(f.origin) * toWorld;
  fromWorld = fromWorld * db::Matrix3d::translation({-f.origin.x, -f.origin.y, -f.origin.z});
  return toWorld * ucsMatrix * fromWorld;
}

db::Matrix3d displacement(Editor& ed, const Point3& from, const Point3& to) {
  return db::Matrix3d::translation(worldPoint(ed, to) - worldPoint(ed, from));
}

std::wstring pointText(Editor& ed, const Point3& p) {
  return lengthText(ed, p.x) + L", " + lengthText(ed, p.y) + L", " + lengthText(ed, p.z);
}

// --- move and copy ---------------------------------------------------------------------------

// The base point and the second point: Enter at the second takes the first as the displacement.
struct Displacement {
  Point3 from, to;
};

CommandTask moveCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  const std::vector<db::ObjectId> ids = selection.finish();
  if (ids.empty()) co_return;
  Answer a = co_await cx.ask(L"Specify base point or [Displacement] <Displacement>: ", kPoint | kEnter, L"Displacement");
  Displacement d;
  if (a.kind == Answer::Point) {
    d.from = a.point;
    Request r;
    r.prompt = L"Specify second point or <use first point as displacement>: ";
    r.accept = kPoint | kEnter;
    Answer b = co_await cx.ask(r);
    d.to = b.kind == Answer::Point ? b.point : a.point;
    if (b.kind != Answer::Point) d.from = Point3{};
  } else {
    const std::wstring prompt = L"Specify displacement <" + pointText(ed, Point3{}) + L">: ";
    Answer b = co_await cx.ask(prompt, kPoint | kEnter);
    d.to = b.kind == Answer::Point ? b.point : Point3{};
  }
  transformAll(cx, ids, displacement(ed, d.from, d.to));
}

CommandTask copyCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  const std::vector<db::ObjectId> ids = selection.finish();
  if (ids.empty()) co_return;
  bool multiple = true;
  cx.message(L"Current settings:  Copy mode = Multiple");
  Answer a;
  for (;;) {
    a = co_await cx.ask(L"Specify base point or [Displacement/mOde] <Displacement>: ", kPoint | kEnter,
                        L"Displacement mOde");
    if (!a.is(L"mOde")) break;
    Answer m = co_await cx.ask(std::wstring(L"Enter a copy mode option [Single/Multiple] <") +
                                   (multiple ? L"Multiple" : L"Single") + L">: ",
                               kEnter, L"Single Multiple");
    if (m.kind == Answer::Keyword) multiple = m.is(L"Multiple");
  }
  if (a.kind != Answer::Point) {
    const std::wstring prompt = L"Specify displacement <" + pointText(ed, Point3{}) + L">: ";
    Answer b = co_await cx.ask(prompt, kPoint | kEnter);
    if (b.kind == Answer::Point) copyAll(cx, ids, displacement(ed, Point3{}, b.point));
    co_return;
  }
  const Point3 base = a.point;
  // Each copy is a step that Undo takes back; the copies stay when the command ends.
  std::vector<std::vector<db::ObjectId>> made;
  for (;;) {
    const bool first = made.empty();
    Request r;
    r.prompt = first ? L"Specify second point or [Array] <use first point as displacement>: "
                     : L"Specify second point or [Array/Exit/Undo] <Exit>: ";
    r.accept = kPoint | kEnter;
    r.keywords = first ? std::vector<std::wstring>{L"Array"} : std::vector<std::wstring>{L"Array", L"Exit", L"Undo"};
    Answer b = co_await cx.ask(r);
    if (b.is(L"Array")) {
      cx.message(L"The Array option of COPY is not available in this host.");
      continue;
    }
    if (b.is(L"Undo")) {
      for (db::ObjectId id : made.back()) db::entdel(ed.database(), id);
      made.pop_back();
      continue;
    }
    if (b.kind == Answer::Enter && first) {
      copyAll(cx, ids, displacement(ed, Point3{}, base));
      co_return;
    }
    if (b.kind != Answer::Point) co_return;
    const db::ObjectId before = ed.database().lastEntity();
    copyAll(cx, ids, displacement(ed, base, b.point));
    std::vector<db::ObjectId> step;
    for (db::ObjectId id = before.isNull() ? ed.database().firstEntity() : ed.database().nextEntity(before);
         !id.isNull(); id = ed.database().nextEntity(id))
      step.push_back(id);
    made.push_back(step);
    if (!multiple) co_return;
  }
}

// --- rotate and scale ------------------------------------------------------------------------

// An angle answer as a turn counter-clockwise from the base angle.
double turnOf(Editor& ed, const Answer& a) { return a.real - ed.realVariable(L"angbase"); }

CommandTask rotateCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  cx.message(std::wstring(L"Current positive angle in UCS:  ANGDIR=") +
             (ed.shortVariable(L"angdir") ? L"clockwise" : L"counterclockwise") + L"  ANGBASE=" +
             realText(ed.realVariable(L"angbase") * 180.0 / M_PI, 0));
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  const std::vector<db::ObjectId> ids = selection.finish();
  if (ids.empty()) co_return;
  Answer b = co_await cx.ask(L"Specify base point: ", kPoint);
  const Point3 base = b.point;
  bool copy = false;
  double turn = 0.0;
  for (;;) {
    Request r;
    r.prompt = L"Specify rotation angle or [Copy/Reference] <0>: ";
    r.accept = kAngle | kEnter;
    r.keywords = {L"Copy", L"Reference"};
    r.base = base;
    Answer a = co_await cx.ask(r);
    if (a.is(L"Copy")) {
      copy = true;
      cx.message(L"Rotating a copy of the selected objects.");
      continue;
    }
    if (a.is(L"Reference")) {
      Request q;
      q.prompt = L"Specify the reference angle <0>: ";
      q.accept = kAngle | kEnter;
      q.base = base;
      Answer from = co_await cx.ask(q);
      q.prompt = L"Specify the new angle or [Points] <0>: ";
      q.keywords = {L"Points"};
      Answer to = co_await cx.ask(q);
      double target = to.kind == Answer::Real ? turnOf(ed, to) : 0.0;
      if (to.is(L"Points")) {
        // The new angle is the direction from the first point to the second.
        Answer p1 = co_await cx.ask(L"Specify first point: ", kPoint);
        Answer p2 = co_await cx.ask(L"Specify second point: ", kPoint);
        target = std::atan2(p2.point.y - p1.point.y, p2.point.x - p1.point.x);
      }
      turn = target - (from.kind == Answer::Real ? turnOf(ed, from) : 0.0);
      break;
    }
    turn = a.kind == Answer::Real ? turnOf(ed, a) : 0.0;
    break;
  }
  // The turn is about the UCS Z axis through the base point.
  const db::Matrix3d m = inUcs(ed, db::Matrix3d::rotationZ(turn, base));
  if (copy) copyAll(cx, ids, m);
  else transformAll(cx, ids, m);
}

CommandTask scaleCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  const std::vector<db::ObjectId> ids = selection.finish();
  if (ids.empty()) co_return;
  Answer b = co_await cx.ask(L"Specify base point: ", kPoint);
  const Point3 base = b.point;
  bool copy = false;
  double factor = 1.0;
  for (;;) {
    Request r;
    r.prompt = L"Specify scale factor or [Copy/Reference]: ";
    r.accept = kDistance;
    r.keywords = {L"Copy", L"Reference"};
    r.base = base;
    r.positive = true;
    Answer a = co_await cx.ask(r);
    if (a.is(L"Copy")) {
      copy = true;
      cx.message(L"Scaling a copy of the selected objects.");
      continue;
    }
    if (a.is(L"Reference")) {
      Request q;
      q.prompt = L"Specify reference length <1.0000>: ";
      q.accept = kDistance | kEnter;
      q.base = base;
      q.positive = true;
      Answer from = co_await cx.ask(q);
      q.prompt = L"Specify new length or [Points] <1.0000>: ";
      q.keywords = {L"Points"};
      Answer to = co_await cx.ask(q);
      double target = to.kind == Answer::Real ? to.real : 1.0;
      if (to.is(L"Points")) {
        // The new length is the distance between two points.
        Answer p1 = co_await cx.ask(L"Specify first point: ", kPoint);
        Answer p2 = co_await cx.ask(L"Specify second point: ", kPoint);
        target = length(p2.point - p1.point);
        if (target <= 0.0) {
          cx.message(L"Value must be positive and nonzero.");
          co_return;
        }
      }
      factor = target / (from.kind == Answer::Real ? from.real : 1.0);
      break;
    }
    factor = a.real;
    break;
  }
  const db::Matrix3d m = db::Matrix3d::scaling(factor, worldPoint(ed, base));
  if (copy) copyAll(cx, ids, m);
  else transformAll(cx, ids, m);
}

// --- mirror ----------------------------------------------------------------------------------

// The reflection in the line from p through q (in the XY plane). Worked out from the line's
// direction (cos 2a = x^2 - y^2, sin 2a = 2xy) so that an upright or level line mirrors exactly.
db::Matrix3d reflection(const Point3& p, const Point3& q) {
  const double dx = q.x - p.x, dy = q.y - p.y, l2 = dx * dx + dy * dy;
  const double c = (dx * dx - dy * dy) / l2, s = 2 * dx * dy / l2;
  db::Matrix3d r;
  r.m[0][0] = c, r.m[0][1] = s;
  r.m[1][0] = s, r.m[1][1] = -c;
  return db::Matrix3d::translation(p) * r * db::Matrix3d::translation({-p.x, -p.y, -p.z});
}

CommandTask mirrorCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  const std::vector<db::ObjectId> ids = selection.finish();
  if (ids.empty()) co_return;
  Answer p = co_await cx.ask(L"Specify first point of mirror line: ", kPoint);
  Point3 second;
  for (;;) {
    Answer q = co_await cx.ask(L"Specify second point of mirror line: ", kPoint);
    // The line lies in the UCS XY plane: points apart only in z make none.
    if (q.point.x != p.point.x || q.point.y != p.point.y) {
      second = q.point;
      break;
    }
    cx.message(L"Mirror line points must be different.");
  }
  Answer e = co_await cx.ask(L"Erase source objects? [Yes/No] <N>: ", kEnter, L"Yes No");
  // The mirror plane holds the line and the UCS Z axis. MIRRTEXT 0 keeps texts readable.
  const db::Matrix3d m = inUcs(ed, reflection(p.point, second));
  db::TransformOptions options;
  options.readableText = ed.shortVariable(L"mirrtext") == 0;
  if (e.is(L"Yes")) transformAll(cx, ids, m, options);
  else copyAll(cx, ids, m, options);
}

}  // namespace

ZYN_EDITOR_COMMAND(L"move", moveCommand);
ZYN_EDITOR_COMMAND(L"copy", copyCommand);
ZYN_EDITOR_COMMAND(L"rotate", rotateCommand);
ZYN_EDITOR_COMMAND(L"scale", scaleCommand);
ZYN_EDITOR_COMMAND(L"mirror", mirrorCommand);

}  // namespace zyn::editor

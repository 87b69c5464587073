// Point, distance, angle and entity requests over the input queue: the prompt on the command
// line, the answer's kinds (typed, relative, picked and snapped, keywords), the host's
// re-prompts, the rubber band of a base point, grread events and dragging.
#include "api/point_input.h"

#include <cmath>
#include <deque>
#include <ostream>

#include "adsdef.h"
#include "api/host.h"
#include "api/input_services.h"
#include "api/keyword_list.h"
#include "editor/answers.h"
#include "editor/editor.h"
#include "editor/selection/entity_pick.h"
#include "editor/selection/object_snap.h"
#include "editor/input_queue.h"
#include "editor/screen.h"
#include "platform/utf8.h"

namespace zyn::input {

namespace {

using editor::InputKind;
using editor::InputLine;

constexpr double kTwoPi = 6.283185307179586;


editor::Editor& theEditor() { return Host::get().editor(); }

Point3 lastPoint(editor::Editor& ed) {
  std::optional<VarValue> v = ed.variable(L"lastpoint");
  if (v && std::holds_alternative<VarPoint>(*v)) {
    VarPoint p = std::get<VarPoint>(*v);
    return {p.x, p.y, p.z};
  }
  return {};
}

void setLastPoint(const Point3& p) { Host::get().sysvars().store(L"lastpoint", VarValue(VarPoint{p.x, p.y, p.z})); }

// What an answer to a point request gave.
enum class Got { Point, Enter, Keyword, Refused };

struct Interpreted {
  Got got = Got::Refused;
  Point3 point;
};

// A line as the answer to a point request. A pick is moved by the running snaps (unless the
// request says otherwise); typed points are taken as typed, as a person's typed coordinates are.
Interpreted interpretPoint(const InputLine& in, const InitGetSetting& setting, const KeywordList& keywords) {
  editor::Editor& ed = theEditor();
  Interpreted r;
  switch (in.kind) {
    case InputKind::Enter:
      if (!(setting.bits & RSG_NONULL)) r.got = Got::Enter;
      return r;
    case InputKind::Point:
      r.got = Got::Point;
      r.point = {in.point[0], in.point[1], in.point[2]};
      return r;
    case InputKind::RelativePoint:
      r.got = Got::Point;
      r.point = editor::operator+(lastPoint(ed), Point3{in.point[0], in.point[1], in.point[2]});
      return r;
    case InputKind::Pick:
      r.got = Got::Point;
      r.point = {in.point[0], in.point[1], in.point[2]};
      if (!(setting.bits & RSG_NOOSNAP)) r.point = editor::applyRunningSnaps(ed, r.point);
      return r;
    case InputKind::Text: {
      // Keywords, other text (initget 128), and the polar and relative forms a person types
      // ("5<45", "@5<45", "@").
      editor::AnswerRules rules;
      rules.accept = editor::kPoint;
      if (!keywords.empty()) rules.keywords = [&keywords](std::wstring_view typed) { return keywords.match(typed); };
      rules.anyText = setting.bits & RSG_OTHER;
      editor::Interpreted got = editor::interpretText(in.text, rules, editor::answerSettings(ed));
      if (!got.answer) return r;
      if (got.answer->kind == editor::Answer::Keyword) {
        setLastKeyword(got.answer->text);
        r.got = Got::Keyword;
        return r;
      }
      r.got = Got::Point;
      r.point = got.answer->point;
      return r;
    }
    default: return r;
  }
}

const wchar_t* pointComplaint(const KeywordList& keywords) {
  return keywords.empty() ? L"Invalid point." : L"Point or option keyword required.";
}

int statusOf(Got got) {
  switch (got) {
    case Got::Enter: return RTNONE;
    case Got::Keyword: return RTKWORD;
    default: return RTNORM;
  }
}

// The rubber band of a request with a base point, while the cursor moves.
struct Band {
  std::optional<Point3> base;
  bool rectangle = false;
  bool shown = false;
  bool move(const Point3& cursor) {
    if (!base) return true;
    theEditor().screen().setBand({*base, cursor, rectangle});
    shown = true;
    return true;
  }
  ~Band() {
    if (shown && Host::current()) theEditor().screen().clearBand();
  }
};

// Asks until the answer is a point, Enter or a keyword (as the request allows), or cancelled;
// the cursor's moves on the way go to `onMove`.
int askPoint(std::wstring_view prompt, const InitGetSetting& setting, const MoveFn& onMove, Point3& out) {
  KeywordList keywords(setting.keywords);
  for (;;) {
    std::optional<InputLine> in = askLine(prompt, onMove);
    if (!in) return RTCAN;
    Interpreted r = interpretPoint(*in, setting, keywords);
    if (r.got == Got::Refused) {
      complain(pointComplaint(keywords));
      continue;
    }
    if (r.got == Got::Point) {
      out = r.point;
      setLastPoint(out);
    }
    return statusOf(r.got);
  }
}

// A point request with the rubber band of its base point.
int askPoint(const std::optional<Point3>& base, std::wstring_view prompt, bool rectangle,
             const InitGetSetting& setting, Point3& out) {
  Band band{base, rectangle};
  return askPoint(prompt, setting, [&](const Point3& p) { return band.move(p); }, out);
}

// A number (distance or angle) or a point: the shared loop of getdist and getangle. `measure`
// turns the base and the second point into the value.
int askMeasure(const std::optional<Point3>& base, std::wstring_view prompt, unsigned numberKind,
               const std::function<double(const Point3&, const Point3&)>& measure, double& out) {
  InitGetSetting setting = takeInitGet();
  KeywordList keywords(setting.keywords);
  editor::AnswerRules numberRules;
  numberRules.accept = numberKind;
  numberRules.noZero = setting.bits & RSG_NOZERO;
  numberRules.noNegative = setting.bits & RSG_NONEG;
  Band band{base, false};
  for (;;) {
    std::optional<InputLine> in = askLine(prompt, [&](const Point3& p) { return band.move(p); });
    if (!in) return RTCAN;
    if (in->kind == InputKind::Text) {
      if (std::optional<double> n = editor::typedNumber(in->text)) {
        editor::Interpreted got = editor::interpretNumber(*n, numberRules, editor::answerSettings(theEditor()));
        if (!got.answer) {
          complain(got.refusal);
          continue;
        }
        out = got.answer->real;
        return RTNORM;
      }
    }
    Interpreted r = interpretPoint(*in, setting, keywords);
    if (r.got == Got::Refused) {
      complain(numberKind == editor::kReal ? L"Requires numeric distance or second point."
                                           : L"Requires valid numeric angle or second point.");
      continue;
    }
    if (r.got != Got::Point) return statusOf(r.got);
    setLastPoint(r.point);
    Point3 first = base ? *base : r.point;
    Point3 second = r.point;
    if (!base) {
      InitGetSetting secondSetting{setting.bits & ~RSG_OTHER, L""};
      int rc = askPoint(first, L"\nSpecify second point: ", false, secondSetting, second);
      if (rc != RTNORM) return rc == RTNONE ? RTCAN : rc;
    }
    if (setting.bits & RSG_2D) first.z = second.z = 0;
    double v = measure(first, second);
    if (std::wstring problem = numberKind == editor::kReal ? editor::numberRefusal(v, numberRules) : L"";
        !problem.empty()) {
      complain(problem);
      continue;
    }
    out = v;
    return RTNORM;
  }
}

double normalised(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

// The current host's keys of a typed line; a new drawing drops those left over.
std::deque<int>& pendingKeys() {
  Host& host = Host::get();
  PendingKeys& pending = host.pendingKeys();
  uint64_t serial = host.database().serial();
  if (pending.drawing != serial) pending = PendingKeys{serial, {}};
  return pending.keys;
}

}  // namespace

int getPoint(const std::optional<Point3>& base, std::wstring_view prompt, bool corner, Point3& out) {
  return askPoint(base, prompt, corner, takeInitGet(), out);
}

int getDist(const std::optional<Point3>& base, std::wstring_view prompt, double& out) {
  return askMeasure(base, prompt, editor::kReal,
                    [](const Point3& a, const Point3& b) { return editor::length(editor::operator-(b, a)); }, out);
}

int getAngle(const std::optional<Point3>& base, std::wstring_view prompt, double& out) {
  editor::Editor& ed = theEditor();
  double angbase = ed.realVariable(L"angbase");
  int rc = askMeasure(base, prompt, editor::kAngle,
                      [](const Point3& a, const Point3& b) { return std::atan2(b.y - a.y, b.x - a.x); }, out);
  // Typed angles and picked directions alike are measured from the base angle.
  if (rc == RTNORM) out = normalised(out - angbase);
  return rc;
}

int entSel(std::wstring_view prompt, db::ObjectId& entity, Point3& picked) {
  InitGetSetting setting = takeInitGet();
  KeywordList keywords(setting.keywords);
  setting.bits |= RSG_NOOSNAP;  // the pick itself chooses the entity; snaps do not move it
  for (;;) {
    std::optional<InputLine> in = askLine(prompt.empty() ? L"\nSelect object: " : prompt, MoveFn());
    if (!in) return RTCAN;
    Interpreted r = interpretPoint(*in, setting, keywords);
    if (r.got == Got::Refused) {
      complain(pointComplaint(keywords));
      continue;
    }
    if (r.got != Got::Point) return statusOf(r.got);
    editor::Editor& ed = theEditor();
    setLastPoint(r.point);
    std::optional<db::ObjectId> id = editor::pickEntity(ed, r.point, editor::pickBoxHalfSize(ed));
    if (!id) return RTERROR;
    entity = *id;
    picked = r.point;
    return RTNORM;
  }
}

int grRead(bool track, GrEvent& out) {
  std::deque<int>& keys = pendingKeys();
  if (!keys.empty()) {
    out = GrEvent{2, {}, keys.front()};
    keys.pop_front();
    return RTNORM;
  }
  Host& host = Host::get();
  editor::InputQueue& queue = host.input();
  for (;;) {
    InputLine in;
    if (!queue.next("grread (*move x,y* *pick x,y* *key N* *button N*): ", in) || in.kind == InputKind::Cancel)
      return RTCAN;
    const Point3 p{in.point[0], in.point[1], in.point[2]};
    switch (in.kind) {
      case InputKind::Move:
        if (!track) continue;  // without tracking the cursor's moves are not reported
        out = GrEvent{5, p, 0};
        return RTNORM;
      case InputKind::Pick:
      case InputKind::Point:
        out = GrEvent{3, p, 0};
        return RTNORM;
      case InputKind::Key: out = GrEvent{2, {}, in.code}; return RTNORM;
      case InputKind::Button: out = GrEvent{6, {}, in.code}; return RTNORM;
      case InputKind::Enter: out = GrEvent{2, {}, 13}; return RTNORM;
      case InputKind::Text:
      case InputKind::RelativePoint:
        // A typed line reaches grread one key at a time.
        for (wchar_t c : in.text) keys.push_back(int(c));
        out = GrEvent{2, {}, keys.front()};
        keys.pop_front();
        return RTNORM;
      case InputKind::Invalid:
        noteBadLine(Host::get(), in, in.error);
        return RTCAN;
      default:
        noteBadLine(Host::get(), in, toUtf8(in.text) + " is no input event (a key, a button, a pick or a cursor move); it is passed over");
        continue;
    }
  }
}

int dragGen(const std::vector<db::ObjectId>& set, std::wstring_view prompt, const DragPreviewFn& preview, Point3& out) {
  InitGetSetting setting = takeInitGet();
  auto onMove = [&](const Point3& cursor) {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    int rc = preview ? preview(cursor, m) : RTNONE;
    if (rc == RTCAN) return false;
    if (rc == RTNORM) theEditor().screen().setDragPreview(set, m);
    return true;
  };
  struct EndPreview {
    ~EndPreview() {
      if (Host::current()) theEditor().screen().clearDragPreview();
    }
  } endPreview;
  return askPoint(prompt, setting, onMove, out);
}

}  // namespace zyn::input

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
#include "editor/commands/command_processor.h"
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


void noteBadLine(const InputLine& in, const std::string& why) {
  Host& host = Host::get();
  host.commandLine().finishLine();
  if (host.options().echoToStreams) host.errorStream() << "zyn3: " << in.origin << ": " << why << std::endl;
  host.transcript().record("out:", "zyn3: " + in.origin + ": " + why);
}

// One answer for a request: the prompt shown and recorded, then lines taken until one is not a
// cursor move (each move goes to onMove). Nothing when the request is cancelled.
std::optional<InputLine> askAnswer(std::wstring_view prompt, const std::function<bool(const Point3&)>& onMove) {
  Host& host = Host::get();
  CommandLine& cl = host.commandLine();
  editor::InputQueue& queue = host.input();
  std::wstring_view shown = lastLine(prompt);
  host.transcript().record("prompt:", toUtf8(shown));
  bool toTerminal = !queue.scriptPending() && queue.hasTerminal();
  if (toTerminal) {
    cl.write(prompt.substr(0, prompt.size() - shown.size()));
    cl.finishLine();
  } else {
    cl.write(prompt);
  }
  InputLine in;
  for (;;) {
    bool answered = queue.next(toTerminal ? toUtf8(shown) : "", in);
    if (answered && in.kind == InputKind::Invalid) {
      noteBadLine(in, in.error);
      answered = false;
    }
    if (!answered || in.kind == InputKind::Cancel) {
      cl.write(L"*Cancel*");
      cl.finishLine();
      return std::nullopt;
    }
    if (in.kind != InputKind::Move) break;
    if (onMove && !onMove({in.point[0], in.point[1], in.point[2]})) {
      cl.write(L"*Cancel*");
      cl.finishLine();
      return std::nullopt;
    }
  }
  if (!in.fromTerminal) cl.write(in.text);
  cl.finishLine();
  return in;
}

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
      if (std::optional<std::wstring> k = keywords.match(in.text)) {
        setLastKeyword(*k);
        r.got = Got::Keyword;
        return r;
      }
      // The polar and relative forms a person types ("5<45", "@5<45", "@").
      editor::Request request;
      request.accept = editor::kPoint;
      std::wstring error;
      if (std::optional<editor::Answer> a = editor::interpretToken(ed, request, editor::Token::word(in.text), error);
          a && a->kind == editor::Answer::Point) {
        r.got = Got::Point;
        r.point = a->point;
        return r;
      }
      if (setting.bits & RSG_OTHER) {
        setLastKeyword(in.text);
        r.got = Got::Keyword;
      }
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

// Asks until the answer is a point, Enter or a keyword (as the request allows), or cancelled.
int askPoint(const std::optional<Point3>& base, std::wstring_view prompt, bool rectangle,
             const InitGetSetting& setting, Point3& out) {
  KeywordList keywords(setting.keywords);
  Band band{base, rectangle};
  for (;;) {
    std::optional<InputLine> in = askAnswer(prompt, [&](const Point3& p) { return band.move(p); });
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

const wchar_t* signProblem(int bits, double v) {
  bool noZero = bits & RSG_NOZERO, noNeg = bits & RSG_NONEG;
  if (noZero && noNeg && v <= 0) return L"Value must be positive and nonzero.";
  if (noZero && v == 0) return L"Value must be nonzero.";
  if (noNeg && v < 0) return L"Value must be positive.";
  return nullptr;
}

std::optional<double> typedNumber(const std::wstring& text, unsigned accept) {
  editor::Request request;
  request.accept = accept;
  std::wstring error;
  std::optional<editor::Answer> a = editor::interpretToken(theEditor(), request, editor::Token::word(text), error);
  if (a && a->kind == editor::Answer::Real) return a->real;
  return std::nullopt;
}

// A number (distance or angle) or a point: the shared loop of getdist and getangle. `measure`
// turns the base and the second point into the value; `fromNumber` a typed number.
int askMeasure(const std::optional<Point3>& base, std::wstring_view prompt, unsigned numberKind,
               const std::function<double(const Point3&, const Point3&)>& measure, double& out) {
  InitGetSetting setting = takeInitGet();
  KeywordList keywords(setting.keywords);
  Band band{base, false};
  for (;;) {
    std::optional<InputLine> in = askAnswer(prompt, [&](const Point3& p) { return band.move(p); });
    if (!in) return RTCAN;
    if (in->kind == InputKind::Text && typedNumber(in->text, editor::kReal)) {
      if (std::optional<double> v = typedNumber(in->text, numberKind)) {
        if (const wchar_t* problem = numberKind == editor::kReal ? signProblem(setting.bits, *v) : nullptr) {
          complain(problem);
          continue;
        }
        out = *v;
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
    if (const wchar_t* problem = numberKind == editor::kReal ? signProblem(setting.bits, v) : nullptr) {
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
    std::optional<InputLine> in = askAnswer(prompt.empty() ? L"\nSelect object: " : prompt, nullptr);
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
        noteBadLine(in, in.error);
        return RTCAN;
      default:
        noteBadLine(in, toUtf8(in.text) + " is no input event (a key, a button, a pick or a cursor move); it is passed over");
        continue;
    }
  }
}

int dragGen(const std::vector<db::ObjectId>& set, std::wstring_view prompt, const DragPreviewFn& preview, Point3& out) {
  InitGetSetting setting = takeInitGet();
  KeywordList keywords(setting.keywords);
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
  for (;;) {
    std::optional<InputLine> in = askAnswer(prompt, onMove);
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

}  // namespace zyn::input

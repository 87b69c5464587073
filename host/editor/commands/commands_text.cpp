// The text commands: text (one line, with its justification and style) and -mtext.
#include <cmath>

#include "db/entity_names.h"
#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

// A justification of TEXT: its keyword, the prompt for its point, and groups 72 and 73.
struct TextJustification {
  const wchar_t* keyword;
  const wchar_t* prompt;
  int horizontal, vertical;
};
constexpr TextJustification kJustifications[] = {
    {L"Left", L"Specify start point of text: ", 0, 0},
    {L"Center", L"Specify center point of text: ", 1, 0},
    {L"Right", L"Specify right endpoint of text baseline: ", 2, 0},
    {L"Align", L"Specify first endpoint of text baseline: ", 3, 0},
    {L"Middle", L"Specify middle point of text: ", 4, 0},
    {L"Fit", L"Specify first endpoint of text baseline: ", 5, 0},
    {L"TL", L"Specify top-left point of text: ", 0, 3},
    {L"TC", L"Specify top-center point of text: ", 1, 3},
    {L"TR", L"Specify top-right point of text: ", 2, 3},
    {L"ML", L"Specify middle-left point of text: ", 0, 2},
    {L"MC", L"Specify middle point of text: ", 1, 2},
    {L"MR", L"Specify middle-right point of text: ", 2, 2},
    {L"BL", L"Specify bottom-left point of text: ", 0, 1},
    {L"BC", L"Specify bottom-center point of text: ", 1, 1},
    {L"BR", L"Specify bottom-right point of text: ", 2, 1},
};

const TextJustification* justificationOf(const Answer& a) {
  for (const TextJustification& j : kJustifications)
    if (a.is(j.keyword)) return &j;
  return nullptr;
}

// The style record's fixed height (0: the command asks for one), or nothing for no such style.
std::optional<double> styleHeight(Editor& ed, const std::wstring& style) {
  db::ObjectId id = ed.database().findRecord(db::TableKind::TextStyle, style);
  if (id.isNull()) return std::nullopt;
  return ed.database().get(id)->real(40, 0.0);
}

// "Enter style name or [?] <cur>: ": the style named becomes current; false when there is none.
bool setStyle(CommandContext& cx, const Answer& n) {
  Editor& ed = cx.editor();
  if (n.kind != Answer::Text) return true;
  db::ObjectId id = ed.database().findRecord(db::TableKind::TextStyle, n.text);
  if (id.isNull()) {
    cx.message(L"Cannot find text style \"" + n.text + L"\".");
    return false;
  }
  std::string why;
  ed.setVariable(L"textstyle", VarValue(ed.database().get(id)->name()), &why);
  return true;
}

Point3 along(const Point3& p, double angle, double distance, double up = 0.0) {
  return {p.x + distance * std::cos(angle) - up * std::sin(angle), p.y + distance * std::sin(angle) + up * std::cos(angle),
          p.z};
}

// Where a line of text starts, how high and how wide it is, from its justification.
struct TextLine {
  Point3 start;
  double height = 0.0;
  double widthFactor = 1.0;
};

TextLine placedText(const TextJustification& just, const Point3& first, const Point3& second, double height,
                    double rotation, const std::wstring& text) {
  // The width of the line, as the drawing measures text: a character as wide as it is high.
  const double chars = double(text.size());
  TextLine out{first, height, 1.0};
  const double baseline = std::hypot(second.x - first.x, second.y - first.y);
  if (just.horizontal == 3 && baseline > 0.0) out.height = baseline / chars;
  if (just.horizontal == 5 && baseline > 0.0) out.widthFactor = baseline / (chars * height);
  if (just.horizontal == 3 || just.horizontal == 5) return out;  // Align and Fit start at the first point
  // The start of the baseline, back from the alignment point.
  const double width = chars * out.height;
  const double dx = just.horizontal == 0 ? 0.0 : just.horizontal == 2 ? -width : -width / 2.0;
  const double dy = just.vertical == 3 ? -height : just.vertical == 2 || just.horizontal == 4 ? -height / 2.0 : 0.0;
  out.start = along(first, rotation, dx, dy);
  return out;
}

CommandTask textCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  const TextJustification* just = &kJustifications[0];
  Answer a;
  cx.message(L"Current text style:  \"" + ed.textVariable(L"textstyle") + L"\"  Text height:  " +
             lengthText(ed, ed.realVariable(L"textsize")) + L"  Annotative:  No  Justify:  Left");
  for (;;) {
    a = co_await cx.ask(just == &kJustifications[0] ? L"Specify start point of text or [Justify/Style]: " : just->prompt,
                        kPoint, just == &kJustifications[0] ? L"Justify Style" : nullptr);
    if (a.kind == Answer::Point) break;
    if (a.is(L"Style")) {
      const std::wstring prompt = L"Enter style name or [?] <" + ed.textVariable(L"textstyle") + L">: ";
      setStyle(cx, co_await cx.ask(prompt, kText | kEnter));
      continue;
    }
    Answer j = co_await cx.ask(L"Enter an option [Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ", 0,
                               L"Left Center Right Align Middle Fit TL TC TR ML MC MR BL BC BR");
    just = justificationOf(j);
  }
  const Point3 first = a.point;
  Point3 second = first;
  const bool twoPoints = just->horizontal == 3 || just->horizontal == 5;
  if (twoPoints) {
    Answer b = co_await cx.ask(L"Specify second endpoint of text baseline: ", kPoint);
    second = b.point;
  }
  const std::wstring style = ed.textVariable(L"textstyle");
  const double fixed = styleHeight(ed, style).value_or(0.0);
  double height = fixed > 0.0 ? fixed : ed.realVariable(L"textsize");
  if (fixed <= 0.0 && just->horizontal != 3) {
    Request r;
    r.prompt = L"Specify height <" + lengthText(ed, height) + L">: ";
    r.accept = kDistance | kEnter;
    r.base = first;
    r.positive = true;
    Answer h = co_await cx.ask(r);
    if (h.kind == Answer::Real) height = h.real;
  }
  double rotation = std::atan2(second.y - first.y, second.x - first.x);
  if (!twoPoints) {
    Request r;
    r.prompt = L"Specify rotation angle of text <0>: ";
    r.accept = kAngle | kEnter;
    r.base = first;
    Answer t = co_await cx.ask(r);
    rotation = t.kind == Answer::Real ? t.real : 0.0;
  }
  Answer t = co_await cx.ask(L"Enter text: ", kText | kEnter);
  if (t.kind != Answer::Text || t.text.empty()) co_return;

  const TextLine line = placedText(*just, first, second, height, rotation, t.text);
  std::string why;
  if (fixed <= 0.0) ed.setVariable(L"textsize", VarValue(line.height), &why);
  db::Groups g{db::Group(0, std::wstring(L"TEXT")), db::Group(10, ocsPoint(ed, worldPoint(ed, line.start))),
               db::Group(40, line.height), db::Group(1, t.text), db::Group(50, rotation), db::Group(7, style)};
  if (line.widthFactor != 1.0) g.emplace_back(41, line.widthFactor);
  if (just->horizontal != 0 || just->vertical != 0) {
    g.emplace_back(72, int32_t(just->horizontal));
    g.emplace_back(11, ocsPoint(ed, worldPoint(ed, twoPoints ? second : first)));
    g.emplace_back(73, int32_t(just->vertical));
  }
  makeEntity(cx, std::move(g), true);
}

// --- mtext -----------------------------------------------------------------------------------

// The attachment points of MTEXT (group 71), 1 top left to 9 bottom right.
constexpr const wchar_t* kAttachments[] = {L"TL", L"TC", L"TR", L"ML", L"MC", L"MR", L"BL", L"BC", L"BR"};

CommandTask mtextCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  cx.message(L"Current text style:  \"" + ed.textVariable(L"textstyle") + L"\"  Text height:  " +
             lengthText(ed, ed.realVariable(L"textsize")) + L"  Annotative:  No");
  Answer a = co_await cx.ask(L"Specify first corner: ", kPoint);
  const Point3 first = a.point;
  double height = ed.realVariable(L"textsize"), rotation = 0.0;
  int attachment = 1;
  std::optional<double> width;
  Point3 opposite;
  while (!width) {
    Request r;
    r.prompt = L"Specify opposite corner or [Height/Justify/Line spacing/Rotation/Style/Width/Columns]: ";
    r.accept = kPoint;
    r.keywords = {L"Height", L"Justify", L"Line", L"Rotation", L"Style", L"Width", L"Columns"};
    Answer o = co_await cx.ask(r);
    if (o.kind == Answer::Point) {
      opposite = o.point;
      width = std::fabs(o.point.x - first.x);
      break;
    }
    Request q;
    q.base = first;
    if (o.is(L"Height")) {
      q.prompt = L"Specify height <" + lengthText(ed, height) + L">: ";
      q.accept = kDistance | kEnter;
      q.positive = true;
      Answer h = co_await cx.ask(q);
      if (h.kind == Answer::Real) height = h.real;
    } else if (o.is(L"Justify")) {
      Answer j = co_await cx.ask(L"Enter justification [TL/TC/TR/ML/MC/MR/BL/BC/BR] <TL>: ", kEnter,
                                 L"TL TC TR ML MC MR BL BC BR");
      for (int i = 0; i < 9; ++i)
        if (j.is(kAttachments[i])) attachment = i + 1;
    } else if (o.is(L"Rotation")) {
      q.prompt = L"Specify rotation angle <0>: ";
      q.accept = kAngle | kEnter;
      Answer t = co_await cx.ask(q);
      if (t.kind == Answer::Real) rotation = t.real;
    } else if (o.is(L"Style")) {
      const std::wstring prompt = L"Enter style name or [?] <" + ed.textVariable(L"textstyle") + L">: ";
      setStyle(cx, co_await cx.ask(prompt, kText | kEnter));
    } else if (o.is(L"Width")) {
      q.prompt = L"Specify width: ";
      q.accept = kDistance;
      q.nonNegative = true;
      Answer w = co_await cx.ask(q);
      width = w.real;
      opposite = first;
    } else {
      cx.message(L"The " + o.text + L" option of MTEXT is not available in this host.");
    }
  }
  std::wstring contents;
  for (;;) {
    Answer line = co_await cx.ask(L"MText: ", kText | kEnter);
    if (line.kind != Answer::Text || line.text.empty()) break;
    contents += (contents.empty() ? L"" : L"\\P") + line.text;
  }
  if (contents.empty()) co_return;
  // The insertion point is the box's point of the attachment; a width alone puts it at the corner.
  const double left = std::min(first.x, opposite.x), right = std::max(first.x, opposite.x);
  const double top = std::max(first.y, opposite.y), bottom = std::min(first.y, opposite.y);
  const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
  Point3 at = first;
  if (!(opposite == first))
    at = {column == 0 ? left : column == 1 ? (left + right) / 2.0 : right,
          row == 0 ? top : row == 1 ? (top + bottom) / 2.0 : bottom, first.z};
  const Point3 x = worldPoint(ed, Point3{std::cos(rotation), std::sin(rotation), 0.0}) - worldPoint(ed, Point3{});
  makeEntity(cx, {db::Group(0, std::wstring(L"MTEXT")),
                  db::Group(100, std::wstring(L"AcDbMText")), db::Group(10, worldPoint(ed, at)),
                  db::Group(40, height), db::Group(41, *width), db::Group(71, int32_t(attachment)),
                  db::Group(72, int32_t(1)), db::Group(1, contents), db::Group(7, ed.textVariable(L"textstyle")),
                  db::Group(210, ucsNormal(ed)), db::Group(11, x), db::Group(73, int32_t(1)), db::Group(44, 1.0)},
             false);
}

}  // namespace

ZYN_EDITOR_COMMAND(L"text", textCommand);
ZYN_EDITOR_COMMAND(L"dtext", textCommand);
ZYN_EDITOR_COMMAND(L"mtext", mtextCommand);

}  // namespace zyn::editor

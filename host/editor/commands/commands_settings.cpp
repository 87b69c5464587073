// Commands that change settings: osnap, ltscale, units, style, linetype, and a system
// variable's name used as a command (coords, highlight, ...).
#include <cmath>
#include <cwctype>
#include <fstream>

#include "acedads.h"
#include "editor/commands/command_support.h"
#include "io/linetype_file.h"
#include "platform/find_file.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

// --- osnap -----------------------------------------------------------------------------------

struct SnapMode {
  const wchar_t* name;  // the first three letters are enough
  int bit;
};
constexpr SnapMode kSnapModes[] = {{L"endpoint", 1},      {L"midpoint", 2},    {L"center", 4},
                                   {L"node", 8},          {L"quadrant", 16},   {L"intersection", 32},
                                   {L"insertion", 64},    {L"perpendicular", 128}, {L"tangent", 256},
                                   {L"nearest", 512},     {L"apparent", 2048}, {L"extension", 4096},
                                   {L"parallel", 8192}};

std::wstring snapNames(int bits) {
  std::wstring out;
  for (const SnapMode& m : kSnapModes) {
    if (!(bits & m.bit)) continue;
    if (!out.empty()) out += L",";
    std::wstring n = upperCase(std::wstring(m.name).substr(0, 3));
    out += n.substr(0, 1) + lowerCase(n.substr(1));
  }
  return out.empty() ? L"None" : out;
}

CommandTask osnapCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  cx.message(L"Current osnap modes: " + snapNames(ed.shortVariable(L"osmode")));
  Answer a = co_await cx.ask(L"Enter list of object snap modes: ", kText | kEnter);
  int bits = 0;
  if (a.kind == Answer::Text) {
    std::wstring list = lowerCase(a.text) + L",";
    std::wstring word;
    for (wchar_t c : list) {
      if (c != L',') {
        if (c != L' ') word += c;
        continue;
      }
      if (word.empty()) continue;
      if (!word.empty() && word[0] == L'_') word.erase(0, 1);
      bool found = word == L"none" || word == L"non" || word == L"off";
      for (const SnapMode& m : kSnapModes) {
        if (word.size() >= 3 && std::wstring(m.name).compare(0, word.size(), word) == 0) {
          bits |= m.bit;
          found = true;
        }
      }
      if (!found) {
        cx.message(L"Unknown Object Snap mode: " + upperCase(word));
        co_return;
      }
      word.clear();
    }
  }
  ed.setVariable(L"osmode", VarValue(short(bits)));
}

// --- a variable by name ----------------------------------------------------------------------

std::wstring valueText(Editor& ed, const VarValue& v) {
  if (const short* s = std::get_if<short>(&v)) return std::to_wstring(*s);
  if (const int32_t* l = std::get_if<int32_t>(&v)) return std::to_wstring(*l);
  if (const double* d = std::get_if<double>(&v)) return lengthText(ed, *d);
  if (const VarPoint* p = std::get_if<VarPoint>(&v)) return lengthText(ed, p->x) + L"," + lengthText(ed, p->y);
  return L"\"" + std::get<std::wstring>(v) + L"\"";
}

CommandTask variableCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  const std::wstring name = cx.name();
  std::optional<VarInfo> info = ed.sysvars().info(name);
  std::optional<VarValue> current = ed.variable(name);
  if (!info || !current) co_return;
  if (info->readOnly) {
    cx.message(name + L" = " + valueText(ed, *current) + L" (read only)");
    co_return;
  }
  const std::wstring prompt = L"Enter new value for " + name + L" <" + valueText(ed, *current) + L">: ";
  Request r;
  r.prompt = prompt;
  r.accept = kEnter;
  switch (info->type) {
    case VarType::Short:
    case VarType::Long: r.accept |= kInteger; break;
    case VarType::Real: r.accept |= kReal; break;
    case VarType::Point2d:
    case VarType::Point3d: r.accept |= kPoint; break;
    case VarType::String: r.accept |= kText; break;
  }
  Answer a = co_await cx.ask(r);
  if (a.kind == Answer::Enter) co_return;
  VarValue value;
  switch (info->type) {
    case VarType::Short: value = short(a.integer); break;
    case VarType::Long: value = int32_t(a.integer); break;
    case VarType::Real: value = a.real; break;
    case VarType::Point2d:
    case VarType::Point3d: value = VarPoint{a.point.x, a.point.y, info->type == VarType::Point3d ? a.point.z : 0.0}; break;
    case VarType::String: value = a.text; break;
  }
  // The same checks as setvar: the range of a short, the drawing's tables for names.
  resbuf rb{};
  std::wstring text;
  if (const short* s = std::get_if<short>(&value)) {
    rb.restype = RTSHORT;
    rb.resval.rint = *s;
    if (a.integer < -32768 || a.integer > 32767) rb.restype = RTLONG, rb.resval.rlong = a.integer;
  } else if (const int32_t* l = std::get_if<int32_t>(&value)) {
    rb.restype = RTLONG;
    rb.resval.rlong = *l;
  } else if (const double* d = std::get_if<double>(&value)) {
    rb.restype = RTREAL;
    rb.resval.rreal = *d;
  } else if (const VarPoint* p = std::get_if<VarPoint>(&value)) {
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[X] = p->x, rb.resval.rpoint[Y] = p->y, rb.resval.rpoint[Z] = p->z;
  } else {
    text = std::get<std::wstring>(value);
    rb.restype = RTSTR;
    rb.resval.rstring = text.data();
  }
  if (ed.sysvars().set(name, &rb) != RTNORM) {
    cx.message(L"Invalid value for " + name + L".");
    // The refused value leaves the variable as it was.
    co_return;
  }
  std::optional<VarValue> now = ed.variable(name);
  ed.restoreVariable(lowerCase(name), *current);
  if (now) ed.setVariable(name, *now);
}

// --- ltscale ---------------------------------------------------------------------------------

CommandTask ltscaleCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Request r;
  r.prompt = L"Enter new linetype scale factor <" + realText(ed.realVariable(L"ltscale"), 4) + L">: ";
  r.accept = kReal | kEnter;
  r.positive = true;
  Answer a = co_await cx.ask(r);
  if (a.kind != Answer::Real) co_return;
  ed.setVariable(L"ltscale", VarValue(a.real));
  cx.message(L"Regenerating model.");
}

// --- units -----------------------------------------------------------------------------------

CommandTask unitsCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  auto ranged = [](int min, int max) {
    Request r;
    r.accept = kInteger | kEnter;
    (void)min, (void)max;
    return r;
  };
  auto inRange = [&cx](const Answer& a, int min, int max) {
    if (a.kind == Answer::Integer && (a.integer < min || a.integer > max)) {
      cx.message(L"Requires an integer between " + std::to_wstring(min) + L" and " + std::to_wstring(max) + L".");
      return false;
    }
    return true;
  };
  Request r = ranged(1, 5);
  r.prompt = L"Enter choice, 1 to 5 <" + std::to_wstring(ed.shortVariable(L"lunits")) + L">: ";
  Answer lunits = co_await cx.ask(r);
  if (!inRange(lunits, 1, 5)) co_return;
  if (lunits.kind == Answer::Integer) ed.setVariable(L"lunits", VarValue(short(lunits.integer)));
  r.prompt = L"Enter number of digits to right of decimal point (0 to 8) <" + std::to_wstring(ed.shortVariable(L"luprec")) + L">: ";
  Answer luprec = co_await cx.ask(r);
  if (!inRange(luprec, 0, 8)) co_return;
  if (luprec.kind == Answer::Integer) ed.setVariable(L"luprec", VarValue(short(luprec.integer)));
  r.prompt = L"Enter choice, 1 to 5 <" + std::to_wstring(ed.shortVariable(L"aunits") + 1) + L">: ";
  Answer aunits = co_await cx.ask(r);
  if (!inRange(aunits, 1, 5)) co_return;
  if (aunits.kind == Answer::Integer) ed.setVariable(L"aunits", VarValue(short(aunits.integer - 1)));
  r.prompt = L"Enter number of fractional places for display of angles (0 to 8) <" + std::to_wstring(ed.shortVariable(L"auprec")) + L">: ";
  Answer auprec = co_await cx.ask(r);
  if (!inRange(auprec, 0, 8)) co_return;
  if (auprec.kind == Answer::Integer) ed.setVariable(L"auprec", VarValue(short(auprec.integer)));
  Request base;
  base.prompt = L"Enter direction for angle 0 <0>: ";
  base.accept = kAngle | kEnter;
  Answer angbase = co_await cx.ask(base);
  if (angbase.kind == Answer::Real) ed.setVariable(L"angbase", VarValue(angbase.real - ed.realVariable(L"angbase")));
  const std::wstring prompt = std::wstring(L"Do you want angles measured clockwise? [Yes/No] <") +
                              (ed.shortVariable(L"angdir") ? L"Y" : L"N") + L">: ";
  Answer clockwise = co_await cx.ask(prompt, kEnter, L"Yes No");
  if (clockwise.kind == Answer::Keyword) ed.setVariable(L"angdir", VarValue(short(clockwise.is(L"Yes") ? 1 : 0)));
}

// --- style -----------------------------------------------------------------------------------

CommandTask styleCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  const std::wstring currentStyle = ed.textVariable(L"textstyle");
  const std::wstring namePrompt = L"Enter name of text style <" + currentStyle + L">: ";
  Answer n = co_await cx.ask(namePrompt, kText | kEnter);
  const std::wstring name = n.kind == Answer::Text ? n.text : currentStyle;
  if (!db::isValidSymbolName(name)) {
    cx.message(L"Invalid text style name.");
    co_return;
  }
  db::ObjectId id = db.findRecord(db::TableKind::TextStyle, name);
  const db::Object* old = id.isNull() ? nullptr : db.get(id);
  auto real = [&](int code, double fallback) {
    const db::Group* g = old ? old->find(code) : nullptr;
    return g ? g->real() : fallback;
  };
  auto text = [&](int code, const wchar_t* fallback) {
    const db::Group* g = old ? old->find(code) : nullptr;
    return g && g->str() ? *g->str() : std::wstring(fallback);
  };
  if (!old) cx.message(L"New style.");
  std::wstring font = text(3, L"txt");
  std::wstring bigFont = text(4, L"");
  const std::wstring fontPrompt = L"Specify full font name or font filename (TTF or SHX) <" + font +
                                  (bigFont.empty() ? L"" : L"," + bigFont) + L">: ";
  Answer f = co_await cx.ask(fontPrompt, kText | kEnter);
  if (f.kind == Answer::Text) {
    const size_t comma = f.text.find(L',');
    font = f.text.substr(0, comma);
    bigFont = comma == std::wstring::npos ? L"" : f.text.substr(comma + 1);
  }
  Request r;
  r.accept = kDistance | kEnter;
  r.nonNegative = true;
  r.prompt = L"Specify height of text <" + realText(real(40, 0.0), 4) + L">: ";
  Answer h = co_await cx.ask(r);
  const double height = h.kind == Answer::Real ? h.real : real(40, 0.0);
  r.accept = kReal | kEnter;
  r.prompt = L"Specify width factor <" + realText(real(41, 1.0), 4) + L">: ";
  r.positive = true;
  r.nonNegative = false;
  Answer w = co_await cx.ask(r);
  const double width = w.kind == Answer::Real ? w.real : real(41, 1.0);
  r.positive = false;
  r.prompt = L"Specify obliquing angle <" + realText(real(50, 0.0), 0) + L">: ";
  Answer o = co_await cx.ask(r);
  const double oblique = o.kind == Answer::Real ? o.real : real(50, 0.0);
  const int oldGen = old && old->find(71) ? int(old->find(71)->integer()) : 0;
  const std::wstring backPrompt = std::wstring(L"Display text backwards? [Yes/No] <") + ((oldGen & 2) ? L"Yes" : L"No") + L">: ";
  Answer back = co_await cx.ask(backPrompt, kEnter, L"Yes No");
  const std::wstring downPrompt = std::wstring(L"Display text upside-down? [Yes/No] <") + ((oldGen & 4) ? L"Yes" : L"No") + L">: ";
  Answer down = co_await cx.ask(downPrompt, kEnter, L"Yes No");
  const int oldFlags = old && old->find(70) ? int(old->find(70)->integer()) : 0;
  const std::wstring verticalPrompt = std::wstring(L"Vertical? [Yes/No] <") + ((oldFlags & 4) ? L"Yes" : L"No") + L">: ";
  Answer vertical = co_await cx.ask(verticalPrompt, kEnter, L"Yes No");
  int gen = oldGen;
  if (back.kind == Answer::Keyword) gen = back.is(L"Yes") ? gen | 2 : gen & ~2;
  if (down.kind == Answer::Keyword) gen = down.is(L"Yes") ? gen | 4 : gen & ~4;
  int flags = oldFlags;
  if (vertical.kind == Answer::Keyword) flags = vertical.is(L"Yes") ? flags | 4 : flags & ~4;
  db::Groups groups{db::Group(2, name), db::Group(70, int32_t(flags)), db::Group(40, height), db::Group(41, width),
                    db::Group(50, oblique), db::Group(71, int32_t(gen)), db::Group(3, font), db::Group(4, bigFont)};
  if (old) {
    db::Object* record = db.get(id);
    db.noteChanging(*record);
    for (const db::Group& g : groups)
      if (g.code != 2) record->set(g.code, g.value);
  } else {
    std::wstring error;
    id = db.addRecord(db::TableKind::TextStyle, name, groups, &error);
    if (id.isNull()) {
      cx.message(L"Cannot make the text style: " + error);
      co_return;
    }
  }
  ed.setVariable(L"textstyle", VarValue(db.get(id)->name()));
  cx.message(L"\"" + db.get(id)->name() + L"\" is now the current text style.");
}

// --- linetype --------------------------------------------------------------------------------

// The linetype file of a name: found along the support path, with ".lin" added when it has no
// extension.
std::string findLinetypeFile(const std::wstring& name, const platform::PlatformSettings& settings) {
  std::wstring file = name;
  const size_t slash = file.find_last_of(L"\\/");
  if (file.find(L'.', slash == std::wstring::npos ? 0 : slash) == std::wstring::npos) file += L".lin";
  return platform::findFile(file, settings);
}

CommandTask linetypeCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  for (;;) {
    Answer a = co_await cx.ask(L"Enter an option [?/Create/Load/Set]: ", kEnter, L"? Create Load Set");
    if (a.kind == Answer::Enter) co_return;
    if (a.is(L"Set")) {
      const std::wstring prompt = L"Specify linetype name or [?] <" + ed.textVariable(L"celtype") + L">: ";
      Answer n = co_await cx.ask(prompt, kText | kEnter);
      if (n.kind == Answer::Text && !ed.setVariable(L"celtype", VarValue(n.text)))
        cx.message(L"Linetype " + upperCase(n.text) + L" not found.  Use the Load option to load it.");
      continue;
    }
    if (a.is(L"Create") || a.is(L"?")) {
      cx.message(L"That option is not offered here; load linetypes from a linetype file.");
      continue;
    }
    Answer names = co_await cx.ask(L"Enter linetype(s) to load: ", kText | kEnter);
    if (names.kind != Answer::Text) continue;
    const std::wstring filePrompt = L"Enter name of linetype file to search <acad.lin>: ";
    Answer file = co_await cx.ask(filePrompt, kText | kEnter);
    const std::wstring fileName = file.kind == Answer::Text ? file.text : L"acad.lin";
    const platform::PlatformSettings& settings = ed.services().platformSettings();
    const std::string path = findLinetypeFile(fileName, settings);
    std::vector<io::LinetypeDefinition> definitions;
    std::string error;
    if (path.empty() || !io::readLinetypeFile(path, settings.codepage, definitions, &error)) {
      cx.message(L"Cannot find or read the linetype file \"" + fileName + L"\"" +
                 (error.empty() ? L"." : L": " + fromUtf8(error)));
      continue;
    }
    for (const std::wstring& pattern : io::splitNames(names.text)) {
      bool any = false;
      for (const io::LinetypeDefinition& d : definitions) {
        if (!io::matchesName(d.name, pattern)) continue;
        any = true;
        db::ObjectId existing = db.findRecord(db::TableKind::Linetype, d.name);
        if (!existing.isNull()) {
          const std::wstring q = L"Linetype " + upperCase(d.name) + L" is already loaded.  Reload it? <Y>: ";
          Answer again = co_await cx.ask(q, kEnter, L"Yes No");
          if (again.is(L"No")) continue;
          db::Object* record = db.get(existing);
          db.noteChanging(*record);
          db::Groups body;
          std::wstring why;
          if (db::normalise(*record->typeSpec(), io::linetypeGroups(d), body, &why)) record->body() = body;
          cx.message(L"Linetype " + upperCase(d.name) + L" reloaded.");
          continue;
        }
        std::wstring why;
        if (db.addRecord(db::TableKind::Linetype, d.name, io::linetypeGroups(d), &why).isNull()) {
          cx.message(L"Cannot load linetype " + upperCase(d.name) + L": " + why);
          continue;
        }
        cx.message(L"Linetype " + upperCase(d.name) + L" loaded.");
      }
      if (!any) cx.message(L"Linetype " + upperCase(pattern) + L" not found in the file.");
    }
  }
}

}  // namespace

ZYN_EDITOR_COMMAND(L"osnap", osnapCommand);
ZYN_EDITOR_COMMAND(L"ltscale", ltscaleCommand);
ZYN_EDITOR_COMMAND(L"units", unitsCommand);
ZYN_EDITOR_COMMAND(L"style", styleCommand);
ZYN_EDITOR_COMMAND(L"linetype", linetypeCommand);

CommandFn variableCommandFunction() { return variableCommand; }

}  // namespace zyn::editor

// Dimensioning mode (dim): setting dimension variables, saving them as a dimension style (sav),
// making a style current (res), and leaving the mode (exit).
#include <cwctype>

#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

struct DimVariable {
  const wchar_t* name;
  int code;  // in a DIMSTYLE record
};

// The dimension variables a style keeps. Names of text styles and blocks are kept as handles.
constexpr DimVariable kStyleVariables[] = {
    {L"dimpost", 3},   {L"dimapost", 4},  {L"dimscale", 40}, {L"dimasz", 41},   {L"dimexo", 42},
    {L"dimdli", 43},   {L"dimexe", 44},   {L"dimrnd", 45},   {L"dimtp", 47},    {L"dimtm", 48},
    {L"dimtxt", 140},  {L"dimcen", 141},  {L"dimtsz", 142},  {L"dimaltf", 143}, {L"dimlfac", 144},
    {L"dimtvp", 145},  {L"dimtfac", 146}, {L"dimgap", 147},  {L"dimtol", 71},   {L"dimlim", 72},
    {L"dimtih", 73},   {L"dimtoh", 74},   {L"dimse1", 75},   {L"dimse2", 76},   {L"dimtad", 77},
    {L"dimzin", 78},   {L"dimalt", 170},  {L"dimaltd", 171}, {L"dimtofl", 172}, {L"dimsah", 173},
    {L"dimtix", 174},  {L"dimsoxd", 175}, {L"dimclrd", 176}, {L"dimclre", 177}, {L"dimclrt", 178},
    {L"dimadec", 179}, {L"dimdec", 271},  {L"dimtdec", 272}, {L"dimaunit", 275}, {L"dimlunit", 277},
    {L"dimtmove", 279}, {L"dimjust", 280}, {L"dimsd1", 281}, {L"dimsd2", 282}, {L"dimupt", 288},
    {L"dimatfit", 289}, {L"dimtxsty", 340}, {L"dimldrblk", 341}, {L"dimblk", 342}, {L"dimblk1", 343},
    {L"dimblk2", 344}};

bool isHandleCode(int code) { return code >= 340 && code <= 344; }

// The style's groups from the current dimension variables.
db::Groups styleGroups(Editor& ed, const std::wstring& name) {
  db::Database& db = ed.database();
  db::Groups g{db::Group(2, name), db::Group(70, int32_t(0))};
  for (const DimVariable& v : kStyleVariables) {
    std::optional<VarValue> value = ed.variable(v.name);
    if (!value) continue;
    if (isHandleCode(v.code)) {
      const std::wstring& text = std::get<std::wstring>(*value);
      if (text.empty()) continue;
      const db::TableKind table = v.code == 340 ? db::TableKind::TextStyle : db::TableKind::Block;
      db::ObjectId id = db.findRecord(table, text);
      if (!id.isNull()) g.emplace_back(v.code, db::HandleRef{db.get(id)->handle()});
      continue;
    }
    if (const short* s = std::get_if<short>(&*value)) g.emplace_back(v.code, int32_t(*s));
    else if (const double* d = std::get_if<double>(&*value)) g.emplace_back(v.code, *d);
    else if (const std::wstring* t = std::get_if<std::wstring>(&*value)) g.emplace_back(v.code, *t);
  }
  return g;
}

void saveStyle(CommandContext& cx, const std::wstring& name, db::ObjectId existing) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  db::Groups groups = styleGroups(ed, name);
  if (!existing.isNull()) {
    db::Object* record = db.get(existing);
    db.noteChanging(*record);
    db::Groups body{db::Group(100, std::wstring(L"AcDbSymbolTableRecord")),
                    db::Group(100, std::wstring(L"AcDbDimStyleTableRecord"))};
    groups.front() = db::Group(2, record->name());
    body.insert(body.end(), groups.begin(), groups.end());
    record->body() = std::move(body);
  } else {
    std::wstring error;
    existing = db.addRecord(db::TableKind::DimStyle, name, groups, &error);
    if (existing.isNull()) {
      cx.message(L"Cannot save the dimension style: " + error);
      return;
    }
  }
  ed.setVariable(L"dimstyle", VarValue(db.get(existing)->name()));
}

void restoreStyle(CommandContext& cx, db::ObjectId id) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  const db::Object* record = db.get(id);
  for (const DimVariable& v : kStyleVariables) {
    const db::Group* g = record->find(v.code);
    std::optional<VarInfo> info = ed.sysvars().info(v.name);
    if (!info) continue;
    VarValue value;
    if (isHandleCode(v.code)) {
      const db::Object* target = g ? db.byHandle(g->handle()) : nullptr;
      value = target ? target->name() : std::wstring();
      if (v.code == 340 && !target) continue;
    } else if (!g) {
      continue;
    } else if (info->type == VarType::Short) {
      value = short(g->integer());
    } else if (info->type == VarType::Real) {
      value = g->real();
    } else if (g->str()) {
      value = *g->str();
    } else {
      continue;
    }
    ed.setVariable(v.name, value);
  }
  ed.setVariable(L"dimstyle", VarValue(record->name()));
}

CommandTask dimCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  for (;;) {
    Answer a = co_await cx.ask(L"Dim: ", kText | kEnter);
    if (a.kind == Answer::Enter) continue;
    std::wstring word = lowerCase(a.text);
    if (word == L"exit" || word == L"exi" || word == L"e") co_return;
    if (word == L"sav" || word == L"save") {
      Answer n = co_await cx.ask(L"Enter name for new dimension style or [?]: ", kText);
      if (!db::isValidSymbolName(n.text)) {
        cx.message(L"Invalid dimension style name.");
        continue;
      }
      db::ObjectId existing = db.findRecord(db::TableKind::DimStyle, n.text);
      if (!existing.isNull()) {
        Answer again = co_await cx.ask(L"That name is already in use, redefine it? <N>: ", kEnter, L"Yes No");
        if (!again.is(L"Yes")) continue;
      }
      saveStyle(cx, n.text, existing);
      continue;
    }
    if (word == L"res" || word == L"restore") {
      const std::wstring prompt = L"Current dimension style: " + ed.textVariable(L"dimstyle") +
                                  L"\nEnter dimension style name, [?] or <select dimension>: ";
      Answer n = co_await cx.ask(prompt, kText);
      db::ObjectId id = db.findRecord(db::TableKind::DimStyle, n.text);
      if (id.isNull()) {
        cx.message(L"Dimension style " + n.text + L" not found.");
        continue;
      }
      restoreStyle(cx, id);
      continue;
    }
    // A dimension variable, with or without its "dim" prefix.
    std::wstring name = word.rfind(L"dim", 0) == 0 ? word : L"dim" + word;
    std::optional<VarInfo> info = ed.sysvars().info(name);
    if (!info || info->readOnly || name == L"dimstyle") {
      cx.message(L"Unknown dimensioning command \"" + a.text + L"\".");
      continue;
    }
    std::optional<VarValue> current = ed.variable(name);
    std::wstring shown;
    if (const short* s = std::get_if<short>(&*current)) shown = std::to_wstring(*s);
    else if (const double* d = std::get_if<double>(&*current)) shown = realText(*d, 4);
    else if (const std::wstring* t = std::get_if<std::wstring>(&*current)) shown = *t;
    Request r;
    r.prompt = L"Enter new value for dimension variable <" + shown + L">: ";
    r.accept = kEnter;
    r.accept |= info->type == VarType::Short ? kInteger : info->type == VarType::Real ? kReal : kText;
    Answer v = co_await cx.ask(r);
    if (v.kind == Answer::Enter) continue;
    VarValue value;
    if (info->type == VarType::Short) value = short(v.integer);
    else if (info->type == VarType::Real) value = v.real;
    else value = v.text;
    std::string why;
    if (!ed.setVariable(name, value, &why)) cx.message(L"Invalid value for " + name + L".");
  }
}

}  // namespace

ZYN_EDITOR_COMMAND(L"dim", dimCommand);

}  // namespace zyn::editor

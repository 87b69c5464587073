// Block commands: block (-block), explode and purge.
#include <cmath>

#include "db/curves.h"
#include "db/entities/insert.h"
#include "db/entity_names.h"
#include "db/geometry.h"
#include "db/ocs.h"
#include "editor/commands/command_support.h"
#include "editor/commands/explode_parts.h"
#include "platform/wildcard.h"

namespace zyn::editor {

namespace {

bool isLive(const db::Database& db, db::ObjectId id) {
  const db::Object* o = db.get(id);
  return o && !o->isErased() && o->isEntity();
}

// Erases a record and, for a block, the entities of its definition.
void eraseRecord(db::Database& db, db::ObjectId id) {
  db::Object* r = db.get(id);
  for (db::ObjectId child : r->children())
    if (db::Object* c = db.get(child); c && !c->isErased()) db::entdel(db, child);
  db.noteChanging(*r);
  r->setErased(true);
}

// --- block -----------------------------------------------------------------------------------

// Defines the block from the entities (their coordinates as they are, the base point the
// block's origin), then erases them as the command-line block does.
bool defineBlock(CommandContext& cx, const std::wstring& name, const Point3& base, const std::vector<db::ObjectId>& ids) {
  db::Database& db = cx.editor().database();
  // A redefinition replaces the old record; inserts find the new one by its name.
  if (db::ObjectId old = db.findRecord(db::TableKind::Block, name); !old.isNull()) eraseRecord(db, old);
  db::Groups header{db::Group(0, std::wstring(L"BLOCK")), db::Group(2, name), db::Group(70, int32_t(0)),
                    db::Group(10, base)};
  if (!db::entmake(db, header).ok()) return false;
  for (db::ObjectId id : ids) {
    std::optional<db::Groups> data = db::entget(db, id);
    if (!data) continue;
    db::entmake(db, copyableGroups(*data));
    for (db::ObjectId part : db.get(id)->children())
      if (std::optional<db::Groups> p = db::entget(db, part)) db::entmake(db, copyableGroups(*p));
  }
  db::EntityResult end = db::entmake(db, {db::Group(0, std::wstring(L"ENDBLK"))});
  if (!end.ok()) {
    db::entmakeCancel(db);
    cx.message(L"Cannot define block \"" + name + L"\": " + end.message);
    return false;
  }
  for (db::ObjectId id : ids) db::entdel(db, id);
  return true;
}

CommandTask blockCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  db::Database& db = ed.database();
  std::wstring name;
  for (;;) {
    Answer n = co_await cx.ask(L"Enter block name or [?]: ", kText);
    name = n.text;
    if (db::isValidSymbolName(name) && name.find(L'*') == std::wstring::npos) break;
    cx.message(L"Invalid block name.");
  }
  if (db::ObjectId old = db.findRecord(db::TableKind::Block, name); !old.isNull()) {
    const std::wstring prompt = L"Block \"" + db.get(old)->name() + L"\" already exists. Redefine it? [Yes/No] <N>: ";
    Answer r = co_await cx.ask(prompt, kEnter, L"Yes No");
    if (!r.is(L"Yes")) co_return;
  }
  Answer b = co_await cx.ask(L"Specify insertion base point or [Annotative]: ", kPoint, L"Annotative");
  while (b.is(L"Annotative")) {
    cx.message(L"The Annotative option of BLOCK is not available in this host.");
    b = co_await cx.ask(L"Specify insertion base point or [Annotative]: ", kPoint, L"Annotative");
  }
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  const std::vector<db::ObjectId> ids = selection.finish();
  if (ids.empty()) {
    cx.message(L"Nothing selected.");
    co_return;
  }
  defineBlock(cx, name, worldPoint(ed, b.point), ids);
}

// --- explode ---------------------------------------------------------------------------------

CommandTask explodeCommand(CommandContext& cx) {
  db::Database& db = cx.editor().database();
  ObjectSelection selection(cx);
  // A program's explode takes the objects of one answer and ends, as the real host's does
  // (QAFLAGS 0): the program's next tokens go to the next command, not to this selection.
  for (;;) {
    Answer answer = co_await cx.ask(selection.request());
    if (!selection.take(answer) || cx.editor().commands().takingFromProgram()) break;
  }
  int refused = 0;
  for (db::ObjectId id : selection.finish()) {
    if (!isLive(db, id)) continue;
    db::Object& o = *db.get(id);
    std::vector<db::ObjectId> made;
    bool lostWidths = false;
    if (!explodeEntity(db, o, made, lostWidths)) {
      ++refused;
      continue;
    }
    db::entdel(db, o.id());
    if (lostWidths) {
      cx.message(L"Exploding this polyline has lost width information.");
      cx.message(L"The UNDO command will restore it.");
    }
  }
  if (refused) cx.message(std::to_wstring(refused) + L" could not be exploded.");
}

// --- purge -----------------------------------------------------------------------------------

// The names that something in the drawing uses, of one table (any case).
struct Uses {
  std::vector<std::wstring> names;
  void add(const std::wstring& n) {
    if (!n.empty()) names.push_back(upperCase(n));
  }
  bool has(const std::wstring& n) const { return std::find(names.begin(), names.end(), upperCase(n)) != names.end(); }
};

// What every live object of the drawing (entities in every block, layers, dimension styles,
// xdata) refers to by name, in the given table.
Uses usesOf(Editor& ed, db::TableKind kind) {
  db::Database& db = ed.database();
  Uses u;
  for (size_t i = 0; i < db.objectSlots(); ++i) {
    const db::Object* o = db.slot(i);
    if (!o || o->isErased()) continue;
    if (o->isEntity()) {
      if (kind == db::TableKind::Layer) u.add(o->text(8));
      if (kind == db::TableKind::Linetype) u.add(o->text(6));
      if (kind == db::TableKind::TextStyle) u.add(o->text(7));
      if (kind == db::TableKind::Block && (o->type() == L"INSERT" || o->type() == L"DIMENSION")) u.add(o->text(2));
      if (kind == db::TableKind::DimStyle && o->type() == L"DIMENSION") u.add(o->text(3));
    }
    if (kind == db::TableKind::Linetype && o->type() == L"LAYER") u.add(o->text(6));
    if (kind == db::TableKind::RegApp)
      for (const db::XdataApp& app : o->xdata()) u.add(app.app);
  }
  switch (kind) {
    case db::TableKind::Layer: u.add(L"0"), u.add(L"DEFPOINTS"), u.add(ed.textVariable(L"clayer")); break;
    case db::TableKind::Linetype:
      u.add(L"BYLAYER"), u.add(L"BYBLOCK"), u.add(L"CONTINUOUS"), u.add(ed.textVariable(L"celtype"));
      break;
    case db::TableKind::TextStyle: u.add(L"STANDARD"), u.add(ed.textVariable(L"textstyle")); break;
    case db::TableKind::DimStyle: u.add(L"STANDARD"), u.add(ed.textVariable(L"dimstyle")); break;
    case db::TableKind::RegApp: u.add(L"ACAD"); break;
    default: break;
  }
  return u;
}

struct PurgeKind {
  const wchar_t* keyword;
  db::TableKind table;
  const wchar_t* one;   // "block"
  const wchar_t* many;  // "blocks"
};
constexpr PurgeKind kPurgeKinds[] = {
    {L"Blocks", db::TableKind::Block, L"block", L"blocks"},
    {L"Dimstyles", db::TableKind::DimStyle, L"dimension style", L"dimension styles"},
    {L"LAyers", db::TableKind::Layer, L"layer", L"layers"},
    {L"LTypes", db::TableKind::Linetype, L"linetype", L"linetypes"},
    {L"textSTyles", db::TableKind::TextStyle, L"text style", L"text styles"},
    {L"Regapps", db::TableKind::RegApp, L"registered application", L"registered applications"},
};

// The unused records of one table that the pattern matches; a block used only inside an
// unused block becomes unused once that one goes, so the search repeats.
std::vector<db::ObjectId> unusedRecords(Editor& ed, const PurgeKind& kind, const std::wstring& pattern) {
  db::Database& db = ed.database();
  const Uses uses = usesOf(ed, kind.table);
  std::vector<db::ObjectId> out;
  for (db::ObjectId id : db.get(db.table(kind.table))->children()) {
    const db::Object* r = db.get(id);
    if (!r || r->isErased()) continue;
    const std::wstring name = r->name();
    if (name.empty() || name[0] == L'*' || name.find(L'|') != std::wstring::npos) continue;
    if (uses.has(name) || !platform::wildcardMatch(upperCase(name), upperCase(pattern))) continue;
    out.push_back(id);
  }
  return out;
}

CommandTask purgeCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer t = co_await cx.ask(
      L"Enter type of unused objects to purge "
      L"[Blocks/Dimstyles/LAyers/LTypes/MAterials/MUltileaderstyles/Plotstyles/SHapes/textSTyles/Mlinestyles/"
      L"Tablestyles/Visualstyles/Regapps/Zero-length geometry/Empty text objects/All]: ",
      0,
      L"Blocks Dimstyles LAyers LTypes MAterials MUltileaderstyles Plotstyles SHapes textSTyles Mlinestyles "
      L"Tablestyles Visualstyles Regapps Zero-length Empty All");
  Answer n = co_await cx.ask(L"Enter name(s) to purge <*>: ", kText | kEnter);
  const std::wstring pattern = n.kind == Answer::Text ? n.text : L"*";
  Answer v = co_await cx.ask(L"Verify each name to be purged? [Yes/No] <Y>: ", kEnter, L"Yes No");
  const bool verify = !v.is(L"No");
  for (const PurgeKind& kind : kPurgeKinds) {
    if (!t.is(L"All") && !t.is(kind.keyword)) continue;
    int deleted = 0;
    for (;;) {
      // Purging a block may leave others unused; the search runs again until nothing is left.
      std::vector<db::ObjectId> found = unusedRecords(ed, kind, pattern);
      int round = 0;
      for (db::ObjectId id : found) {
        const std::wstring name = ed.database().get(id)->name();
        if (verify) {
          const std::wstring prompt = L"Purge " + std::wstring(kind.one) + L" \"" + name + L"\"? <N>: ";
          Answer y = co_await cx.ask(prompt, kEnter, L"Yes No");
          if (!y.is(L"Yes")) continue;
        }
        cx.message(L"Deleting " + std::wstring(kind.one) + L" \"" + name + L"\".");
        eraseRecord(ed.database(), id);
        ++round;
      }
      deleted += round;
      if (round == 0 || kind.table != db::TableKind::Block || verify) break;
    }
    if (deleted == 0) cx.message(L"No unreferenced " + std::wstring(kind.many) + L" found.");
    else cx.message(std::to_wstring(deleted) + L" " + (deleted == 1 ? kind.one : kind.many) + L" deleted.");
  }
}

}  // namespace

ZYN_EDITOR_COMMAND(L"block", blockCommand);
ZYN_EDITOR_COMMAND(L"explode", explodeCommand);
ZYN_EDITOR_COMMAND(L"purge", purgeCommand);

}  // namespace zyn::editor

// Commands on what is drawn: erase, chprop and insert, and new (a new drawing).
#include <cmath>
#include <cwctype>

#include "acedads.h"
#include "db/entity_names.h"
#include "editor/colours.h"
#include "editor/commands/command_support.h"
#include "editor/commands/property_changes.h"
#include "io/dxf_file.h"
#include "platform/paths.h"

namespace zyn::editor {

namespace {


CommandTask eraseCommand(CommandContext& cx) {
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  db::Database& db = cx.editor().database();
  for (db::ObjectId id : selection.finish()) {
    const db::Object* o = db.get(id);
    if (o && !o->isErased()) db::entdel(db, id);
  }
}

CommandTask chpropCommand(CommandContext& cx) {
  ObjectSelection selection(cx);
  ZYN_SELECT_OBJECTS(cx, selection);
  PropertyChanges changes(cx, selection.finish(), false);
  ZYN_CHANGE_PROPERTIES(cx, changes);
}

// --- insert ----------------------------------------------------------------------------------

// Loads a block definition from the drawing NAME.dxf (or NAME.dwg holding DXF) on the support
// path: its model space becomes the block. False with a message.
bool loadBlockFromFile(CommandContext& cx, const std::wstring& name) {
  Editor& ed = cx.editor();
  std::string path;
  for (const wchar_t* ext : {L".dxf", L".dwg"}) {
    ACHAR found[1024];
    if (acedFindFile((name + ext).c_str(), found, 1024) == RTNORM) {
      path = platform::toHostPath(found, ed.services().platformSettings().drives);
      break;
    }
  }
  if (path.empty()) {
    cx.message(L"\"" + name + L".dwg\": Can't find file in search path.");
    return false;
  }
  std::string error;
  std::unique_ptr<db::Database> source = io::readDxfFile(path, ed.services().platformSettings().codepage, &error);
  if (!source) {
    cx.message(L"Cannot read the drawing of block \"" + name + L"\".");
    return false;
  }
  db::Database& db = ed.database();
  db::Groups header{db::Group(0, std::wstring(L"BLOCK")), db::Group(2, name), db::Group(70, int32_t(0)),
                    db::Group(10, db::Point3{0, 0, 0})};
  if (const db::Groups* base = source->headerVariable(L"$INSBASE"); base && !base->empty() && base->front().point())
    header.back() = db::Group(10, *base->front().point());
  if (!db::entmake(db, header).ok()) {
    cx.message(L"Cannot define block \"" + name + L"\".");
    return false;
  }
  for (db::ObjectId id = source->firstEntity(); !id.isNull(); id = source->nextEntity(id)) {
    const db::Object* o = source->get(id);
    if (!o || o->owner() != source->modelSpace()) continue;
    std::optional<db::Groups> data = db::entget(*source, id);
    if (!data) continue;
    db::entmake(db, copyableGroups(*data));
  }
  db::EntityResult end = db::entmake(db, {db::Group(0, std::wstring(L"ENDBLK"))});
  if (!end.ok()) {
    db::entmakeCancel(db);
    cx.message(L"Cannot define block \"" + name + L"\".");
    return false;
  }
  return true;
}

CommandTask insertCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  Answer n = co_await cx.ask(L"Enter block name or [?]: ", kText);
  std::wstring name = n.text;
  // "name=file" takes the block from another file; here the file is found by the name.
  if (const size_t eq = name.find(L'='); eq != std::wstring::npos) name = name.substr(0, eq);
  db::Database& db = ed.database();
  if (db.findRecord(db::TableKind::Block, name).isNull() && !loadBlockFromFile(cx, name)) co_return;
  const std::wstring blockName = db.get(db.findRecord(db::TableKind::Block, name))->name();
  // Enter here ends the command with the definition loaded.
  Answer p = co_await cx.ask(L"Specify insertion point or [Scale/Rotate]: ", kPoint | kEnter, L"Scale Rotate");
  if (p.kind == Answer::Enter) co_return;
  double scale = 1.0, rotation = 0.0;
  bool scaleGiven = false, rotationGiven = false;
  while (p.kind == Answer::Keyword) {
    Request r;
    if (p.is(L"Scale")) {
      r.prompt = L"Specify scale factor for XYZ axes <1>: ";
      r.accept = kReal;
      Answer s = co_await cx.ask(r);
      scale = s.real;
      scaleGiven = true;
    } else {
      r.prompt = L"Specify rotation angle <0>: ";
      r.accept = kAngle;
      Answer t = co_await cx.ask(r);
      rotation = t.real;
      rotationGiven = true;
    }
    p = co_await cx.ask(L"Specify insertion point or [Scale/Rotate]: ", kPoint, L"Scale Rotate");
  }
  double sx = scale, sy = scale;
  if (!scaleGiven) {
    Request r;
    r.prompt = L"Enter X scale factor or [XYZ] <1>: ";
    r.accept = kReal | kEnter;
    Answer x = co_await cx.ask(r);
    sx = x.kind == Answer::Real ? x.real : 1.0;
    r.prompt = L"Enter Y scale factor <use X scale factor>: ";
    Answer y = co_await cx.ask(r);
    sy = y.kind == Answer::Real ? y.real : sx;
  }
  if (!rotationGiven) {
    Request r;
    r.prompt = L"Specify rotation angle <0>: ";
    r.accept = kAngle | kEnter;
    r.base = p.point;
    Answer t = co_await cx.ask(r);
    rotation = t.kind == Answer::Real ? t.real - ed.realVariable(L"angbase") : 0.0;
  }
  const Point3 at = ocsPoint(ed, worldPoint(ed, p.point));
  makeEntity(cx, {db::Group(0, std::wstring(L"INSERT")), db::Group(2, blockName), db::Group(10, at), db::Group(41, sx),
                  db::Group(42, sy), db::Group(43, sx), db::Group(50, rotation)},
             true);
}

CommandTask newCommand(CommandContext& cx) {
  // The new drawing replaces this one once the command has ended.
  EditorServices& services = cx.editor().services();
  cx.editor().commands().whenIdle([&services] { services.newDrawing(); });
  co_return;
}

}  // namespace

ZYN_EDITOR_COMMAND(L"erase", eraseCommand);
ZYN_EDITOR_COMMAND(L"chprop", chpropCommand);
ZYN_EDITOR_COMMAND(L"insert", insertCommand);
ZYN_EDITOR_COMMAND(L"new", newCommand);

}  // namespace zyn::editor

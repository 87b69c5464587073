// entget, entmake, entmod and entdel on group lists, with the host's rules for each.
#include "db/entity_data.h"

#include <algorithm>
#include <cwctype>

#include "platform/wildcard.h"

namespace zyn::db {

namespace {

struct PendingEntity {
  std::wstring type;
  Groups body;
  std::vector<XdataApp> xdata;
  bool raw = false;
  bool paper = false;
  std::vector<PendingEntity> subs;
};

struct Pending {
  bool inBlock = false;
  std::wstring blockName;
  Groups blockGroups;
  std::vector<PendingEntity> blockEntities;
  bool inComplex = false;
  PendingEntity complex;
};

Pending& pending(Database& db) {
  if (!db.entmakeState) db.entmakeState = std::make_shared<Pending>();
  return *static_cast<Pending*>(db.entmakeState.get());
}

// The graphical types the host keeps as their group lists when entmake or a file gives them.
bool isKnownRawEntityType(std::wstring_view type) {
  static const wchar_t* const kTypes[] = {
      L"3DFACE", L"3DSOLID", L"ACAD_PROXY_ENTITY", L"BODY", L"DIMENSION", L"ELLIPSE", L"HATCH",
      L"HELIX", L"IMAGE", L"LEADER", L"LIGHT", L"MESH", L"MLINE", L"MLEADER", L"MULTILEADER",
      L"MTEXT", L"OLE2FRAME", L"OLEFRAME", L"RAY", L"REGION", L"SHAPE", L"SPLINE", L"SURFACE",
      L"TABLE", L"TOLERANCE", L"TRACE", L"UNDERLAY", L"VIEWPORT", L"WIPEOUT", L"XLINE", L"ARC_DIMENSION",
      L"PDFUNDERLAY", L"DWFUNDERLAY", L"DGNUNDERLAY", L"EXTRUDEDSURFACE", L"LOFTEDSURFACE",
      L"REVOLVEDSURFACE", L"SWEPTSURFACE", L"PLANESURFACE", L"NURBSURFACE", L"SECTIONOBJECT"};
  for (const wchar_t* t : kTypes)
    if (type == t) return true;
  return false;
}

std::optional<TableKind> recordTable(std::wstring_view type) {
  if (type == L"BLOCK_RECORD") return std::nullopt;
  return tableKindFromDxfName(type);
}

EntityResult refuse(std::wstring message) {
  EntityResult r;
  r.outcome = EntityResult::Refused;
  r.message = std::move(message);
  return r;
}

EntityResult badGroup(int index, std::wstring message) {
  EntityResult r;
  r.outcome = EntityResult::BadGroup;
  r.badGroup = index;
  r.message = std::move(message);
  return r;
}

// A list taken apart: the name, the type, the xdata and the groups of the type itself.
struct Split {
  std::wstring type;
  bool hasType = false;
  uint64_t self = 0;
  bool hasSelf = false;
  int paper = -1;  // 67 given: 0 model space, 1 paper space
  Groups fields;
  bool hasXdata = false;
  std::vector<XdataApp> xdata;
};

// The longest text a group may hold, in UTF-16 units as the host counts them: what a DXF file
// line can take back even when every character is written as a \U+XXXX escape.
constexpr size_t kMaxTextUnits = 2049;

size_t utf16Length(const std::wstring& s) {
  size_t n = 0;
  for (wchar_t c : s) n += unsigned(c) > 0xFFFF ? 2 : 1;
  return n;
}

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(std::towupper(c));
  return s;
}

bool splitList(const Database& db, const Groups& list, Split& out, EntityResult& error) {
  size_t i = 0;
  for (; i < list.size(); ++i) {
    const Group& g = list[i];
    if (g.code == -3) break;
    if (g.code == -1) {
      if (!std::holds_alternative<HandleRef>(g.value)) return error = badGroup(int(i), L"bad entity name"), false;
      out.self = g.handle();
      out.hasSelf = true;
      continue;
    }
    if (g.code == 0) {
      if (!g.str()) return error = badGroup(int(i), L"bad entity type"), false;
      out.type = upper(*g.str());
      out.hasType = true;
      continue;
    }
    if (g.code == 5 || g.code == 105 || g.code == 330 || g.code == 102 || g.code == -2 || g.code == 410) continue;
    Value v = g.value;
    if (g.code < 0 || groupKind(g.code) == GroupKind::Invalid || g.code >= 1000 || !coerceToCode(g.code, v))
      return error = badGroup(int(i), L"bad DXF group"), false;
    if (g.code == 67) {
      out.paper = std::get<int32_t>(v) != 0;
      continue;
    }
    if (auto* text = textOf(v); text && utf16Length(*text) > kMaxTextUnits)
      return error = refuse(L"a text of group " + std::to_wstring(g.code) + L" is longer than 2049 characters"), false;
    out.fields.emplace_back(g.code, std::move(v), g.is2d);
  }
  if (i == list.size()) return true;
  out.hasXdata = true;
  int depth = 0;
  for (++i; i < list.size(); ++i) {
    const Group& g = list[i];
    if (g.code == 1001) {
      if (!g.str() || depth != 0) return error = badGroup(int(i), L"bad extended data"), false;
      std::wstring app = upper(*g.str());
      if (db.findRecord(TableKind::RegApp, app).isNull())
        return error = refuse(L"application \"" + app + L"\" is not registered"), false;
      out.xdata.push_back({app, {}});
      continue;
    }
    Value v = g.value;
    if (out.xdata.empty() || g.code < 1000 || g.code > 1071 || !coerceToCode(g.code, v))
      return error = badGroup(int(i), L"bad extended data"), false;
    if (auto* text = textOf(v); text && utf16Length(*text) > kMaxTextUnits)
      return error = refuse(L"a text of group " + std::to_wstring(g.code) + L" is longer than 2049 characters"), false;
    if (g.code == 1002) {
      const std::wstring& brace = std::get<Text>(v).str();
      if (brace == L"{") ++depth;
      else if (brace == L"}" && depth > 0) --depth;
      else return error = badGroup(int(i), L"bad extended data"), false;
    }
    out.xdata.back().groups.emplace_back(g.code, std::move(v), g.is2d);
  }
  if (depth != 0) return error = badGroup(int(list.size()) - 1, L"bad extended data"), false;
  return true;
}

bool isSpaceBlockName(std::wstring_view name) {
  return sameSymbolName(name.substr(0, 12), L"*Model_Space") || sameSymbolName(name.substr(0, 12), L"*Paper_Space");
}

// The layer, linetype, text style and block an entity names: a missing layer is made, the
// others must exist.
bool checkReferences(Database& db, const std::wstring& type, Groups& body, const Pending* p, std::wstring* message) {
  if (Group* layer = findGroup(body, 8)) {
    const std::wstring& name = *layer->str();
    if (!isValidSymbolName(name)) return *message = L"bad layer name \"" + name + L"\"", false;
    if (db.findRecord(TableKind::Layer, name).isNull() && db.addRecord(TableKind::Layer, name).isNull())
      return *message = L"cannot make layer \"" + name + L"\"", false;
  }
  if (const Group* lt = findGroup(body, 6)) {
    const std::wstring& name = *lt->str();
    if (!sameSymbolName(name, L"BYLAYER") && !sameSymbolName(name, L"BYBLOCK") &&
        db.findRecord(TableKind::Linetype, name).isNull())
      return *message = L"linetype \"" + name + L"\" is not loaded", false;
  }
  if (const Group* color = findGroup(body, 62)) {
    if (color->integer() < 0 || color->integer() > 256) return *message = L"bad colour number", false;
  }
  if (type == L"TEXT" || type == L"ATTDEF" || type == L"ATTRIB" || type == L"SHAPE") {
    if (const Group* style = findGroup(body, 7)) {
      if (db.findRecord(TableKind::TextStyle, *style->str()).isNull())
        return *message = L"text style \"" + *style->str() + L"\" does not exist", false;
    }
  }
  if (type == L"INSERT") {
    const Group* block = findGroup(body, 2);
    if (!block || !block->str()) return *message = L"the insert names no block", false;
    const std::wstring& name = *block->str();
    if (isSpaceBlockName(name) || db.findRecord(TableKind::Block, name).isNull())
      return *message = L"block \"" + name + L"\" is not defined", false;
    if (p && p->inBlock && sameSymbolName(p->blockName, name))
      return *message = L"block \"" + name + L"\" cannot refer to itself", false;
  }
  return true;
}

// The stored groups of an entity from the groups given for it.
bool buildBody(Database& db, const std::wstring& type, const Groups& fields, PendingEntity& out,
               const Pending* p, EntityResult& error) {
  out.type = type;
  if (const TypeSpec* spec = findTypeSpec(type)) {
    std::wstring message;
    if (!normalise(*spec, fields, out.body, &message)) return error = refuse(message), false;
  } else {
    out.raw = true;
    out.body = fields;
    if (!findGroup(out.body, 8)) out.body.insert(out.body.begin(), Group(8, std::wstring(L"0")));
    if (out.body.empty() || out.body.front().code != 100)
      out.body.insert(out.body.begin(), Group(100, std::wstring(L"AcDbEntity")));
  }
  std::wstring message;
  if (!checkReferences(db, type, out.body, p, &message)) return error = refuse(message), false;
  return true;
}

Object* materialise(Database& db, PendingEntity& p, ObjectId blockRecord, Object* parent) {
  Object* o = db.create(p.type, {});
  o->setEntity(true);
  o->setRaw(p.raw);
  o->body() = std::move(p.body);
  o->xdata() = std::move(p.xdata);
  if (parent) db.appendSubEntity(*parent, *o);
  else db.appendEntity(blockRecord, *o);
  for (PendingEntity& sub : p.subs) materialise(db, sub, {}, o);
  return o;
}

std::wstring anonymousBlockName(const Database& db, wchar_t kind) {
  for (int n = 0;; ++n) {
    std::wstring name = std::wstring(L"*") + kind + std::to_wstring(n);
    if (db.findRecord(TableKind::Block, name).isNull()) return name;
  }
}

EntityResult makeBlockBegin(Database& db, Pending& p, const Split& s) {
  if (p.inBlock) return refuse(L"a block definition is already open");
  const Group* nameGroup = findGroup(s.fields, 2);
  if (!nameGroup) return refuse(L"missing group 2 of BLOCK");
  std::wstring name = *nameGroup->str();
  const Group* flags = findGroup(s.fields, 70);
  bool anonymous = flags && (flags->integer() & 1);
  if (!anonymous) {
    if (!isValidSymbolName(name)) return refuse(L"bad block name \"" + name + L"\"");
    if (!db.findRecord(TableKind::Block, name).isNull()) return refuse(L"block \"" + name + L"\" already exists");
  }
  Groups check;
  std::wstring message;
  if (!normalise(*findTypeSpec(L"BLOCK"), s.fields, check, &message)) return refuse(message);
  p.inBlock = true;
  p.blockName = name;
  p.blockGroups = s.fields;
  p.blockEntities.clear();
  EntityResult r;
  r.outcome = EntityResult::Pending;
  return r;
}

EntityResult makeBlockEnd(Database& db, Pending& p) {
  if (!p.inBlock) return refuse(L"no block definition is open");
  if (p.inComplex) return refuse(L"a complex entity is not ended");
  std::wstring name = p.blockName;
  const Group* flags = findGroup(p.blockGroups, 70);
  if (flags && (flags->integer() & 1)) {
    wchar_t kind = name.size() >= 2 && name[0] == L'*' ? wchar_t(std::towupper(name[1])) : L'U';
    name = anonymousBlockName(db, kind);
  }
  std::wstring message;
  ObjectId record = db.addBlock(name, p.blockGroups, &message);
  if (record.isNull()) {
    p = Pending{};
    return refuse(message);
  }
  for (PendingEntity& e : p.blockEntities) materialise(db, e, record, nullptr);
  p = Pending{};
  EntityResult r;
  r.outcome = EntityResult::BlockDone;
  r.id = record;
  r.blockName = name;
  return r;
}

EntityResult makeRecord(Database& db, TableKind kind, const Split& s) {
  const Group* nameGroup = findGroup(s.fields, 2);
  if (!nameGroup) return refuse(L"missing group 2 of a table record");
  std::wstring name = *nameGroup->str();
  if (!isValidSymbolName(name)) return refuse(L"bad name \"" + name + L"\"");
  if (!db.findRecord(kind, name).isNull()) return refuse(L"\"" + name + L"\" already exists");
  Groups fields;
  for (const Group& g : s.fields)
    if (g.code != 100) fields.push_back(g);
  std::wstring message;
  ObjectId id = db.addRecord(kind, name, fields, &message);
  if (id.isNull()) return refuse(message);
  EntityResult r;
  r.outcome = EntityResult::Made;
  r.id = id;
  return r;
}

}  // namespace

// --- entmake ---------------------------------------------------------------------------------

EntityResult entmake(Database& db, const Groups& list) {
  Split s;
  EntityResult error;
  if (!splitList(db, list, s, error)) return error;
  if (!s.hasType) return refuse(L"the list has no entity type (group 0)");
  Pending& p = pending(db);
  const std::wstring& type = s.type;

  if (type == L"BLOCK") {
    if (p.inComplex) return refuse(L"a complex entity is not ended");
    return makeBlockBegin(db, p, s);
  }
  if (type == L"ENDBLK") return makeBlockEnd(db, p);
  if (auto kind = recordTable(type)) {
    if (p.inComplex) return refuse(L"a complex entity is not ended");
    return makeRecord(db, *kind, s);
  }
  const TypeSpec* spec = findTypeSpec(type);
  bool graphical = (spec && spec->entity) || isKnownRawEntityType(type);
  if (!graphical) return refuse(L"\"" + type + L"\" is not an entity type entmake can make");

  PendingEntity e;
  if (type == L"SEQEND") {
    if (!p.inComplex) return refuse(L"SEQEND without a POLYLINE or INSERT before it");
    Groups fields = s.fields;
    if (!findGroup(fields, 8))
      if (const Group* layer = findGroup(p.complex.body, 8)) fields.push_back(*layer);
    if (!buildBody(db, type, fields, e, &p, error)) return error;
    p.complex.subs.push_back(std::move(e));
    p.inComplex = false;
    EntityResult r;
    r.outcome = EntityResult::Made;
    if (p.inBlock) {
      p.blockEntities.push_back(std::move(p.complex));
      r.outcome = EntityResult::Pending;
    } else {
      ObjectId space = p.complex.paper ? db.paperSpace() : db.modelSpace();
      r.id = materialise(db, p.complex, space, nullptr)->id();
    }
    p.complex = PendingEntity{};
    return r;
  }
  if (type == L"VERTEX" || type == L"ATTRIB") {
    const wchar_t* parent = type == L"VERTEX" ? L"POLYLINE" : L"INSERT";
    if (!p.inComplex || p.complex.type != parent)
      return refuse(type + L" without a " + parent + L" before it");
  } else if (p.inComplex) {
    return refuse(L"a complex entity is not ended");
  }
  if (!buildBody(db, type, s.fields, e, &p, error)) return error;
  e.xdata = std::move(s.xdata);
  e.paper = s.paper == 1;
  EntityResult r;
  r.outcome = EntityResult::Pending;
  if (type == L"VERTEX" || type == L"ATTRIB") {
    p.complex.subs.push_back(std::move(e));
    return r;
  }
  const Group* follows = findGroup(e.body, 66);
  bool complex = type == L"POLYLINE" || (type == L"INSERT" && follows && follows->integer() == 1);
  if (complex) {
    p.inComplex = true;
    p.complex = std::move(e);
    return r;
  }
  if (p.inBlock) {
    p.blockEntities.push_back(std::move(e));
    return r;
  }
  r.outcome = EntityResult::Made;
  r.id = materialise(db, e, e.paper ? db.paperSpace() : db.modelSpace(), nullptr)->id();
  return r;
}

void entmakeCancel(Database& db) { db.entmakeState.reset(); }

// --- entmod ----------------------------------------------------------------------------------

namespace {

// The groups entmod works from: what the list gives, then what the object has of the rest.
Groups mergeForModify(const TypeSpec& spec, const Groups& stored, const Groups& given) {
  Groups merged;
  bool givenRecords = false;
  if (!spec.repeat.empty())
    for (const Group& g : given) givenRecords |= g.code == spec.repeat.front().code;
  auto isGiven = [&](int code) {
    for (const Group& g : given)
      if (g.code == code) return true;
    return false;
  };
  for (const Group& g : given)
    if (!spec.inRepeat(g.code) || givenRecords) merged.push_back(g);
  for (const Group& g : stored) {
    if (g.code == 100) continue;
    if (spec.inRepeat(g.code)) {
      if (!givenRecords) merged.push_back(g);
      continue;
    }
    if (!isGiven(g.code)) merged.push_back(g);
  }
  return merged;
}

// For an object kept as its group list: a full list replaces it, single groups replace theirs.
Groups mergeRaw(const Groups& stored, const Groups& given) {
  if (findGroup(given, 100)) return given;
  Groups merged = stored;
  for (const Group& g : given) {
    int count = 0;
    Group* at = nullptr;
    for (Group& s : merged)
      if (s.code == g.code) ++count, at = &s;
    if (count == 1) at->value = g.value;
    else if (count == 0) merged.push_back(g);
  }
  return merged;
}

}  // namespace

EntityResult entmakex(Database& db, const Groups& list) {
  Split s;
  EntityResult error;
  if (!splitList(db, list, s, error)) return error;
  if (!s.hasType) return refuse(L"the list has no entity type (group 0)");
  const TypeSpec* spec = findTypeSpec(s.type);
  bool graphical = (spec && spec->entity) || isKnownRawEntityType(s.type) || recordTable(s.type) ||
                   s.type == L"BLOCK" || s.type == L"ENDBLK" || s.type == L"SEQEND" || s.type == L"VERTEX" ||
                   s.type == L"ATTRIB";
  if (graphical) return entmake(db, list);
  if (pending(db).inComplex || pending(db).inBlock) return refuse(L"a block definition or complex entity is not ended");
  Object* object = db.create(s.type, {});
  if (spec) {
    std::wstring why;
    if (!normalise(*spec, s.fields, object->body(), &why)) {
      object->setErased(true);
      return refuse(why);
    }
  } else {
    object->setRaw(true);
    object->body() = s.fields;
  }
  object->xdata() = std::move(s.xdata);
  EntityResult r;
  r.outcome = EntityResult::Made;
  r.id = object->id();
  return r;
}

EntityResult entmod(Database& db, const Groups& list) {
  Split s;
  EntityResult error;
  if (!splitList(db, list, s, error)) return error;
  if (!s.hasSelf) return refuse(L"the list has no entity name (group -1)");
  Object* o = db.byHandle(s.self);
  if (!o) return refuse(L"the entity does not exist");
  if (o->isErased()) return refuse(L"the entity was erased");
  if (o->isOpen()) return refuse(L"the entity is open");
  if (s.hasType && !sameSymbolName(s.type, o->type())) return refuse(L"the entity type cannot change");

  Groups body;
  if (const TypeSpec* spec = o->spec()) {
    std::wstring message;
    if (!normalise(*spec, mergeForModify(*spec, o->body(), s.fields), body, &message)) return refuse(message);
  } else {
    body = mergeRaw(o->body(), s.fields);
  }
  auto kind = recordTable(o->type());
  if (kind) {
    std::wstring name = findGroup(body, 2) && findGroup(body, 2)->str() ? *findGroup(body, 2)->str() : L"";
    if (!isValidSymbolName(name)) return refuse(L"bad name \"" + name + L"\"");
    ObjectId other = db.findRecord(*kind, name);
    if (!other.isNull() && other != o->id()) return refuse(L"\"" + name + L"\" already exists");
    if (const Group* lt = *kind == TableKind::Layer ? findGroup(body, 6) : nullptr)
      if (db.findRecord(TableKind::Linetype, *lt->str()).isNull())
        return refuse(L"linetype \"" + *lt->str() + L"\" is not loaded");
  } else if (o->isEntity()) {
    std::wstring message;
    if (!checkReferences(db, o->type(), body, nullptr, &message)) return refuse(message);
  }
  db.noteChanging(*o);
  o->body() = std::move(body);
  for (XdataApp& x : s.xdata) {
    auto& all = o->xdata();
    auto it = std::find_if(all.begin(), all.end(), [&](const XdataApp& a) { return sameSymbolName(a.app, x.app); });
    if (x.groups.empty()) {
      if (it != all.end()) all.erase(it);
    } else if (it != all.end()) {
      it->groups = std::move(x.groups);
    } else {
      all.push_back(std::move(x));
    }
  }
  EntityResult r;
  r.outcome = EntityResult::Changed;
  r.id = o->id();
  return r;
}

// --- entdel ----------------------------------------------------------------------------------

bool entdel(Database& db, ObjectId id) {
  Object* o = db.get(id);
  if (!o || !o->isEntity() || o->isOpen()) return false;
  if (o->type() == L"BLOCK" || o->type() == L"ENDBLK") return false;
  Object* owner = db.get(o->owner());
  // Vertices, attributes and SEQENDs go with their parent.
  if (owner && owner->isEntity()) return false;
  db.noteChanging(*o);
  o->setErased(!o->isErased());
  return true;
}

// --- entget ----------------------------------------------------------------------------------

namespace {

bool appWanted(const std::wstring& app, const std::vector<std::wstring>& patterns) {
  std::wstring name = upper(app);
  for (const std::wstring& pattern : patterns) {
    std::wstring p = upper(pattern);
    if (platform::wildcardMatch(name, p)) return true;
  }
  return false;
}

// The name of the layout of a space: its LAYOUT object's name, as a file may have renamed it.
// The name of a LAYOUT object and the handle of its block record; empty when it is none.
std::pair<std::wstring, uint64_t> layoutNameAndBlock(const Object* layout) {
  std::pair<std::wstring, uint64_t> out;
  bool inLayoutPart = false;
  for (const Group& g : layout ? layout->body() : Groups{}) {
    if (g.code == 100 && g.str()) inLayoutPart = *g.str() == L"AcDbLayout";
    else if (inLayoutPart && g.code == 1 && g.str() && out.first.empty()) out.first = *g.str();
    else if (inLayoutPart && g.code == 330) out.second = g.handle();
  }
  return out;
}

std::wstring layoutName(const Database& db, ObjectId space) {
  const Object* record = db.get(space);
  const Group* layoutRef = record ? record->find(340) : nullptr;
  std::wstring name = layoutNameAndBlock(layoutRef ? db.byHandle(layoutRef->handle()) : nullptr).first;
  if (!name.empty()) return name;
  // A block record that does not point to its layout: the layout that points to the record.
  const Object* layouts = db.get(db.dictionaryGet(db.namedObjects(), L"ACAD_LAYOUT"));
  for (const Group& g : layouts && record ? layouts->body() : Groups{}) {
    if (g.code != 350 && g.code != 360) continue;
    auto [layoutName, block] = layoutNameAndBlock(db.byHandle(g.handle()));
    if (block == record->handle() && !layoutName.empty()) return layoutName;
  }
  if (space == db.modelSpace()) return L"Model";
  return space == db.paperSpace() ? L"Layout1" : record ? record->name() : L"";
}

}  // namespace

std::optional<Groups> entget(const Database& db, ObjectId id, const std::vector<std::wstring>* apps) {
  const Object* o = db.get(id);
  if (!o || o->isErased() || o->isOpenForWrite()) return std::nullopt;
  Groups out;
  out.emplace_back(-1, HandleRef{o->handle()});
  out.emplace_back(0, o->type());
  const Object* owner = db.get(o->owner());
  int handleCode = o->type() == L"DIMSTYLE" ? 105 : 5;
  bool extras = !o->reactors().empty() || o->extensionDictionary() != 0;
  if (!extras && owner) out.emplace_back(330, HandleRef{owner->handle()});
  out.emplace_back(handleCode, handleText(o->handle()));
  if (!o->reactors().empty()) {
    out.emplace_back(102, std::wstring(L"{ACAD_REACTORS"));
    for (uint64_t h : o->reactors()) out.emplace_back(330, HandleRef{h});
    out.emplace_back(102, std::wstring(L"}"));
  }
  if (o->extensionDictionary()) {
    out.emplace_back(102, std::wstring(L"{ACAD_XDICTIONARY"));
    out.emplace_back(360, HandleRef{o->extensionDictionary()});
    out.emplace_back(102, std::wstring(L"}"));
  }
  if (extras && owner) out.emplace_back(330, HandleRef{owner->handle()});

  // The layout's block an entity lies in, through the parent of a vertex or attribute.
  ObjectId layoutBlock;
  for (const Object* e = o; e && e->isEntity(); e = db.get(e->owner()))
    if (db.isLayoutBlock(e->owner())) {
      layoutBlock = e->owner();
      break;
    }
  bool addSpace = o->isEntity() && !findGroup(o->body(), 67);
  bool addLayout = o->isEntity() && !layoutBlock.isNull() && !findGroup(o->body(), 410);
  const bool inPaper = !layoutBlock.isNull() && layoutBlock != db.modelSpace();
  const Object* firstOfBlock = nullptr;
  if (o->type() == L"BLOCK" && owner)
    for (ObjectId child : owner->children())
      if (const Object* c = db.get(child); c && !c->isErased()) {
        firstOfBlock = c;
        break;
      }
  for (const Group& g : o->body()) {
    out.push_back(g);
    if ((addSpace || addLayout) && g.code == 100 && g.str() && *g.str() == L"AcDbEntity") {
      if (addSpace) out.emplace_back(67, int32_t(inPaper ? 1 : 0));
      if (addLayout) out.emplace_back(410, layoutName(db, layoutBlock));
      addSpace = addLayout = false;
    }
    if (firstOfBlock && g.code == 10) out.emplace_back(-2, HandleRef{firstOfBlock->handle()});
  }
  // An entity kept as an R12 file gave it has no subclass markers: its space and layout come last.
  if (addSpace) out.emplace_back(67, int32_t(inPaper ? 1 : 0));
  if (addLayout) out.emplace_back(410, layoutName(db, layoutBlock));
  if (apps) {
    bool any = false;
    for (const XdataApp& x : o->xdata()) {
      if (!appWanted(x.app, *apps)) continue;
      if (!any) out.emplace_back(-3, std::monostate{});
      any = true;
      out.emplace_back(1001, x.app);
      out.insert(out.end(), x.groups.begin(), x.groups.end());
    }
  }
  return out;
}

// --- table records ---------------------------------------------------------------------------

std::optional<Groups> tableRecordSummary(const Database& db, ObjectId recordId) {
  const Object* record = db.get(recordId);
  if (!record || record->isErased()) return std::nullopt;
  Groups out;
  if (record->type() == L"BLOCK_RECORD") {
    const Object* begin = db.get(record->blockBegin);
    if (!begin) return std::nullopt;
    out.emplace_back(0, std::wstring(L"BLOCK"));
    for (int code : {2, 70, 10})
      if (const Group* g = begin->find(code)) out.push_back(*g);
    for (ObjectId child : record->children())
      if (const Object* c = db.get(child); c && !c->isErased()) {
        out.emplace_back(-2, HandleRef{c->handle()});
        break;
      }
    if (const Group* xref = begin->find(1); xref && xref->str() && !xref->str()->empty()) out.push_back(*xref);
    return out;
  }
  out.emplace_back(0, record->type());
  auto pick = [&](std::initializer_list<int> codes) {
    for (int code : codes)
      if (const Group* g = record->find(code)) out.push_back(*g);
  };
  if (record->type() == L"LAYER") {
    pick({2, 70, 62, 6});
  } else if (record->type() == L"STYLE") {
    pick({2, 70, 40, 41, 50, 71, 42, 3, 4});
  } else if (record->type() == L"APPID") {
    pick({2, 70});
  } else if (record->type() == L"LTYPE") {
    pick({2, 70, 3, 72, 73, 40});
    for (const Group& g : record->body())
      if (g.code == 49) out.push_back(g);
  } else {
    pick({2, 70});
    for (const Group& g : record->body())
      if (g.code != 100 && g.code != 2 && g.code != 70 && groupKind(g.code) != GroupKind::Handle) out.push_back(g);
  }
  return out;
}

ObjectId tableNext(Database& db, TableKind kind, bool rewind) {
  Object* table = db.get(db.table(kind));
  if (!table) return {};
  size_t& cursor = db.tableCursor[int(kind)];
  if (rewind) cursor = 0;
  const auto& records = table->children();
  while (cursor < records.size()) {
    const Object* record = db.get(records[cursor++]);
    if (record && !record->isErased() && !(record->type() == L"BLOCK_RECORD" && isSpaceBlockName(record->name())))
      return record->id();
  }
  return {};
}

ObjectId tableSearch(Database& db, TableKind kind, std::wstring_view name, bool setNext) {
  if (kind == TableKind::Block && isSpaceBlockName(name)) return {};
  ObjectId id = db.findRecord(kind, name);
  if (id.isNull() || !setNext) return id;
  const auto& records = db.get(db.table(kind))->children();
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i] == id) db.tableCursor[int(kind)] = i + 1;
  return id;
}

ObjectId tableObjectName(const Database& db, TableKind kind, std::wstring_view name) {
  ObjectId id = db.findRecord(kind, name);
  if (id.isNull() || kind != TableKind::Block) return id;
  const Object* record = db.get(id);
  return record->blockBegin.isNull() ? id : record->blockBegin;
}

ObjectId registerApp(Database& db, const std::wstring& name) {
  std::wstring app = upper(name);
  if (!isValidSymbolName(app)) return {};
  if (!db.findRecord(TableKind::RegApp, app).isNull()) return {};
  return db.addRecord(TableKind::RegApp, app);
}

// --- names and handles -----------------------------------------------------------------------

std::wstring handleText(uint64_t handle) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring text;
  do {
    text.insert(text.begin(), kHex[handle & 15]);
    handle >>= 4;
  } while (handle);
  return text;
}

uint64_t parseHandle(std::wstring_view text) {
  if (text.empty() || text.size() > 16) return 0;
  uint64_t value = 0;
  for (wchar_t c : text) {
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return 0;
    value = value * 16 + uint64_t(digit);
  }
  return value;
}

bool isValidSymbolName(std::wstring_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (wchar_t c : name)
    if (c < 32 || std::wstring_view(L"<>/\\\":;?*|,=`").find(c) != std::wstring_view::npos) return false;
  return true;
}

}  // namespace zyn::db

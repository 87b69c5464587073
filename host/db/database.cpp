// The drawing database: objects, handles, open state, tables, dictionaries and spaces.
#include "db/database.h"

#include <algorithm>
#include <atomic>
#include <cwctype>

#include "db/dxf_angles.h"

namespace zyn::db {

namespace {

std::atomic<uint64_t> nextSerial{1};
constexpr int kSlotBits = 40;

struct TableNames {
  TableKind kind;
  const wchar_t* dxf;
  const wchar_t* lisp;
};
constexpr TableNames kTableNames[] = {
    {TableKind::Viewport, L"VPORT", L"VPORT"},     {TableKind::Linetype, L"LTYPE", L"LTYPE"},
    {TableKind::Layer, L"LAYER", L"LAYER"},        {TableKind::TextStyle, L"STYLE", L"STYLE"},
    {TableKind::View, L"VIEW", L"VIEW"},           {TableKind::Ucs, L"UCS", L"UCS"},
    {TableKind::RegApp, L"APPID", L"APPID"},       {TableKind::DimStyle, L"DIMSTYLE", L"DIMSTYLE"},
    {TableKind::Block, L"BLOCK_RECORD", L"BLOCK"},
};

}  // namespace

const Group* findOwnGroup(const Groups& body, int code) {
  for (const Group& g : body) {
    if (g.code == code) return &g;
    if (g.code == 101) break;
  }
  return nullptr;
}

const Object::Parts Object::kNoParts;

const XdataApp* Object::findXdata(std::wstring_view app) const {
  for (const XdataApp& x : xdata())
    if (sameSymbolName(x.app, app)) return &x;
  return nullptr;
}

std::wstring Object::name() const {
  const Group* g = find(2);
  return g && g->str() ? *g->str() : std::wstring();
}

namespace {
bool isNumber(const Group* g) {
  return g && (std::holds_alternative<double>(g->value) || std::holds_alternative<int32_t>(g->value) ||
               std::holds_alternative<int64_t>(g->value));
}
}  // namespace

double Object::real(int code, double fallback) const {
  const Group* g = find(code);
  return isNumber(g) ? g->real() : fallback;
}

Point3 Object::point(int code, Point3 fallback) const {
  const Group* g = find(code);
  return g && g->point() ? *g->point() : fallback;
}

int64_t Object::integer(int code, int64_t fallback) const {
  const Group* g = find(code);
  return isNumber(g) ? g->integer() : fallback;
}

std::wstring Object::text(int code, std::wstring_view fallback) const {
  const Group* g = find(code);
  return g && g->str() ? *g->str() : std::wstring(fallback);
}

double Object::angle(int code, double fallback) const {
  const double a = real(code, fallback);
  return isRaw() && isDegreesInFile(type_.view(), code) ? a * 3.14159265358979323846 / 180 : a;
}

void Object::set(int code, Value value) {
  if (Group* g = find(code)) {
    g->value = std::move(value);
    return;
  }
  auto embedded = std::find_if(body_.begin(), body_.end(), [](const Group& g) { return g.code == 101; });
  body_.insert(embedded, Group(code, std::move(value)));
}

const wchar_t* tableName(TableKind kind) { return kTableNames[int(kind)].dxf; }

bool sameSymbolName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

bool isLayoutBlockName(std::wstring_view name) {
  constexpr std::wstring_view paper = L"*Paper_Space";
  if (sameSymbolName(name, L"*Model_Space")) return true;
  if (name.size() < paper.size() || !sameSymbolName(name.substr(0, paper.size()), paper)) return false;
  for (wchar_t c : name.substr(paper.size()))
    if (c < L'0' || c > L'9') return false;
  return true;
}

std::optional<TableKind> tableKindFromLispName(std::wstring_view name) {
  for (const TableNames& t : kTableNames)
    if (sameSymbolName(name, t.lisp)) return t.kind;
  return std::nullopt;
}

std::optional<TableKind> tableKindFromDxfName(std::wstring_view name) {
  for (const TableNames& t : kTableNames)
    if (sameSymbolName(name, t.dxf)) return t.kind;
  return std::nullopt;
}

Database::Database(Empty) : serial_(nextSerial++) {}

Database::Database() : Database(Empty{}) { createStandardContents(); }

Database::~Database() = default;

Object* Database::get(ObjectId id) const {
  if (id.isNull() || (id.value >> kSlotBits) != serial_) return nullptr;
  uint64_t slot = (id.value & ((uint64_t(1) << kSlotBits) - 1)) - 1;
  return slot < objects_.size() ? objects_[slot].get() : nullptr;
}

ObjectId Database::idOf(uint64_t handle) const {
  auto it = byHandle_.find(handle);
  if (it == byHandle_.end()) return {};
  return objects_[it->second]->id();
}

Object* Database::create(Text type, ObjectId owner, uint64_t handle) {
  if (handle == 0) {
    while (handseed_ == 0 || byHandle_.count(handseed_)) ++handseed_;  // 0 is no handle
    handle = handseed_++;
  } else if (byHandle_.count(handle)) {
    return nullptr;
  }
  if (handle >= handseed_ && handle != UINT64_MAX) handseed_ = handle + 1;
  ObjectId id{(serial_ << kSlotBits) | (objects_.size() + 1)};
  const TypeSpec* spec = typeSpecOf(type);
  auto object = std::make_unique<Object>(id, handle, std::move(type), spec);
  object->setOwner(owner);
  if (object->typeSpec()) object->setEntity(object->typeSpec()->entity);
  byHandle_.emplace(handle, uint32_t(objects_.size()));
  objects_.push_back(std::move(object));
  if (changeObserver) changeObserver->created(*objects_.back());
  return objects_.back().get();
}

const TypeSpec* Database::typeSpecOf(const Text& type) {
  constexpr size_t kRecent = 16;
  for (const auto& [name, spec] : recentSpecs_)
    if (name == type) return spec;
  const TypeSpec* spec = findTypeSpec(type.view());
  if (recentSpecs_.size() < kRecent) recentSpecs_.emplace_back(type, spec);
  else recentSpecs_[nextRecentSpec_++ % kRecent] = {type, spec};
  return spec;
}

Acad::ErrorStatus Database::open(Object*& out, ObjectId id, OpenMode mode, bool openErased) {
  out = nullptr;
  Object* object = get(id);
  if (!object) return id.isNull() ? Acad::eNullObjectId : Acad::eInvalidInput;
  if (object->erased_ && !openErased) return Acad::eWasErased;
  if (object->writer_) return Acad::eWasOpenForWrite;
  if (mode == OpenMode::ForWrite) {
    if (object->readers_ > 0) return Acad::eWasOpenForRead;
    noteChanging(*object);
    object->writer_ = true;
  } else {
    ++object->readers_;
  }
  out = object;
  return Acad::eOk;
}

Acad::ErrorStatus Database::close(Object* object) {
  if (!object) return Acad::eNullObjectPointer;
  if (object->writer_) {
    object->writer_ = false;
    return Acad::eOk;
  }
  if (object->readers_ > 0) {
    --object->readers_;
    return Acad::eOk;
  }
  return Acad::eNotOpenForRead;
}

Acad::ErrorStatus Database::upgradeOpen(Object* object) {
  if (!object) return Acad::eNullObjectPointer;
  if (object->writer_) return Acad::eOk;
  if (object->readers_ != 1) return object->readers_ == 0 ? Acad::eNotOpenForRead : Acad::eWasOpenForRead;
  noteChanging(*object);
  object->readers_ = 0;
  object->writer_ = true;
  return Acad::eOk;
}

// --- tables -----------------------------------------------------------------------------------

ObjectId Database::findRecord(TableKind kind, std::wstring_view name) const {
  Object* table = get(tables_[int(kind)]);
  if (!table) return {};
  for (ObjectId id : table->children()) {
    Object* record = get(id);
    if (record && !record->isErased() && sameSymbolName(record->name(), name)) return id;
  }
  return {};
}

ObjectId Database::makeTable(TableKind kind) {
  Object* table = create(L"TABLE", {});
  table->body().emplace_back(2, std::wstring(tableName(kind)));
  tables_[int(kind)] = table->id();
  return table->id();
}

ObjectId Database::addRecord(TableKind kind, const std::wstring& name, const Groups& groups,
                             std::wstring* error) {
  if (kind == TableKind::Block) return addBlockRecord(name, groups, error);
  Object* table = get(tables_[int(kind)]);
  if (!table) {
    if (error) *error = L"no table";
    return {};
  }
  Groups input = groups;
  if (!findGroup(input, 2)) input.insert(input.begin(), Group(2, name));
  std::wstring type = tableName(kind);
  Groups body;
  if (const TypeSpec* spec = findTypeSpec(type)) {
    if (!normalise(*spec, input, body, error)) return {};
  } else {
    static const wchar_t* const kRecordClass[kTableCount] = {
        L"AcDbViewportTableRecord", L"", L"", L"", L"AcDbViewTableRecord", L"AcDbUCSTableRecord", L"",
        L"AcDbDimStyleTableRecord", L""};
    body.emplace_back(100, std::wstring(L"AcDbSymbolTableRecord"));
    body.emplace_back(100, std::wstring(kRecordClass[int(kind)]));
    body.insert(body.end(), input.begin(), input.end());
    if (!findGroup(body, 70)) body.emplace_back(70, int32_t(0));
  }
  Object* record = create(type, table->id());
  record->body() = std::move(body);
  table->children().push_back(record->id());
  return record->id();
}

ObjectId Database::addBlockRecord(const std::wstring& name, const Groups& blockGroups, std::wstring* error) {
  Object* table = get(tables_[int(TableKind::Block)]);
  if (!table) {
    if (error) *error = L"no block table";
    return {};
  }
  Groups beginInput = blockGroups;
  if (Group* g = findGroup(beginInput, 2)) g->value = name;
  else beginInput.insert(beginInput.begin(), Group(2, name));
  if (!findGroup(beginInput, 3)) beginInput.emplace_back(3, name);
  Groups beginBody;
  if (!normalise(*findTypeSpec(L"BLOCK"), beginInput, beginBody, error)) return {};
  Object* record = create(L"BLOCK_RECORD", table->id());
  normalise(*findTypeSpec(L"BLOCK_RECORD"), {Group(2, name)}, record->body(), nullptr);
  table->children().push_back(record->id());
  Object* begin = create(L"BLOCK", record->id());
  begin->body() = std::move(beginBody);
  Object* end = create(L"ENDBLK", record->id());
  normalise(*findTypeSpec(L"ENDBLK"), {}, end->body(), nullptr);
  record->blockBegin = begin->id();
  record->blockEnd = end->id();
  return record->id();
}

ObjectId Database::addBlock(const std::wstring& name, const Groups& blockGroups, std::wstring* error) {
  return addBlockRecord(name, blockGroups, error);
}

// --- dictionaries -----------------------------------------------------------------------------

ObjectId Database::dictionaryGet(ObjectId dictionary, std::wstring_view key) const {
  Object* dict = get(dictionary);
  if (!dict) return {};
  const Groups& body = dict->body();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i].code != 3 || !body[i].str() || !sameSymbolName(*body[i].str(), key)) continue;
    const Group& value = body[i + 1];
    if (value.code == 350 || value.code == 360) {
      ObjectId id = idOf(value.handle());
      Object* target = get(id);
      return target && !target->isErased() ? id : ObjectId{};
    }
  }
  return {};
}

void Database::dictionarySet(ObjectId dictionary, const std::wstring& key, ObjectId value, bool hardOwner) {
  Object* dict = get(dictionary);
  Object* target = get(value);
  if (!dict || !target) return;
  Groups& body = dict->body();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i].code == 3 && body[i].str() && sameSymbolName(*body[i].str(), key) &&
        (body[i + 1].code == 350 || body[i + 1].code == 360)) {
      body[i + 1].value = HandleRef{target->handle()};
      return;
    }
  }
  body.emplace_back(3, key);
  body.emplace_back(hardOwner ? 360 : 350, HandleRef{target->handle()});
}

ObjectId Database::addDictionary(ObjectId owner) {
  Object* dict = create(L"DICTIONARY", owner.isNull() ? namedObjects_ : owner);
  normalise(*findTypeSpec(L"DICTIONARY"), {}, dict->body(), nullptr);
  return dict->id();
}

ObjectId Database::groupDictionary() const { return dictionaryGet(namedObjects_, L"ACAD_GROUP"); }

ObjectId Database::extensionDictionary(Object& object, bool create) {
  if (Object* existing = byHandle(object.extensionDictionary())) {
    if (!existing->isErased()) return existing->id();
  }
  if (!create) return {};
  ObjectId dict = addDictionary(object.id());
  Object* d = get(dict);
  d->find(281)->value = int32_t(1);
  d->reactors().push_back(object.handle());
  object.setExtensionDictionary(d->handle());
  return dict;
}

// --- entities ---------------------------------------------------------------------------------

void Database::appendEntity(ObjectId blockRecord, Object& entity) {
  Object* block = get(blockRecord);
  if (!block) return;
  entity.setOwner(blockRecord);
  block->children().push_back(entity.id());
  if (isLayoutBlock(blockRecord)) {
    entity.walkIndex = int64_t(walk_.size());
    walk_.push_back(entity.id());
  }
}

void Database::appendSubEntity(Object& parent, Object& sub) {
  sub.setOwner(parent.id());
  parent.children().push_back(sub.id());
}

bool Database::isLayoutBlock(ObjectId blockRecord) const {
  if (blockRecord.isNull()) return false;
  if (blockRecord == modelSpace_ || blockRecord == paperSpace_) return true;
  const Object* record = get(blockRecord);
  return record && record->type() == L"BLOCK_RECORD" && isLayoutBlockName(record->name());
}

bool Database::isInSpace(const Object& entity) const {
  const Object* e = &entity;
  for (int depth = 0; e && depth < 3; ++depth) {
    if (isLayoutBlock(e->owner())) return true;
    e = get(e->owner());
  }
  return false;
}

static bool walkable(const Object* o) { return o && !o->isErased(); }

ObjectId Database::firstEntity() const {
  for (ObjectId id : walk_)
    if (walkable(get(id))) return id;
  return {};
}

ObjectId Database::nextEntity(ObjectId id) const {
  const Object* object = get(id);
  if (!object) return {};
  const Object* main = object;
  size_t subStart = 0;
  if (object->walkIndex < 0) {
    // A vertex, attribute or SEQEND: the next one of its parent, then the parent's successor.
    main = get(object->owner());
    if (!main || main->walkIndex < 0) return {};
    const auto& subs = main->children();
    size_t i = 0;
    while (i < subs.size() && subs[i] != id) ++i;
    subStart = i + 1;
  } else if (object->isErased()) {
    subStart = object->children().size();  // an erased complex entity's parts are not walked
  }
  for (size_t i = subStart; i < main->children().size(); ++i)
    if (walkable(get(main->children()[i]))) return main->children()[i];
  for (size_t i = size_t(main->walkIndex) + 1; i < walk_.size(); ++i)
    if (walkable(get(walk_[i]))) return walk_[i];
  return {};
}

ObjectId Database::lastEntity() const {
  for (size_t i = walk_.size(); i-- > 0;)
    if (walkable(get(walk_[i]))) return walk_[i];
  return {};
}

// --- header -----------------------------------------------------------------------------------

const Groups* Database::headerVariable(std::wstring_view name) const {
  for (const auto& [n, groups] : header_)
    if (n == name) return &groups;
  return nullptr;
}

void Database::setHeaderVariable(const std::wstring& name, Groups groups) {
  for (auto& [n, g] : header_)
    if (n == name) {
      g = std::move(groups);
      return;
    }
  header_.emplace_back(name, std::move(groups));
}

}  // namespace zyn::db

namespace zyn::db {

void Database::reserveObjects(size_t count) {
  objects_.reserve(objects_.size() + count);
  byHandle_.reserve(byHandle_.size() + count);
}

}  // namespace zyn::db

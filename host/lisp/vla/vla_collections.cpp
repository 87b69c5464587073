// The members of the document's collections: model and paper space by entnext's walk, the
// symbol tables by tblnext, layouts and dictionaries by the named-object dictionary's entries.
#include <cstdint>

#include "db/database.h"
#include "editor/editor.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"
#include "lisp/vla/vla_variant.h"

namespace zyn::lisp::vla {

namespace {

bool inSpace(const Value& data, Kind space) {
  Value layout = groupOf(data, 410);
  bool model = layout.type() != Type::Str || layout.as<String>()->text == L"Model";
  Value paper = groupOf(data, 67);
  if (paper.type() == Type::Int && paper.asInt() == 1) model = false;
  return (space == Kind::ModelSpace) == model;
}

// Attributes, vertices and their end marker follow their owner in entnext's order but are not
// members of the space.
bool isSubentity(const Value& data) {
  Value type = groupOf(data, 0);
  if (type.type() != Type::Str) return false;
  const std::wstring& t = type.as<String>()->text;
  return t == L"ATTRIB" || t == L"VERTEX" || t == L"SEQEND";
}

// The table each collection holds, for tblnext and tblobjname.
const wchar_t* tableOf(Kind kind) {
  switch (kind) {
    case Kind::Layers: return L"LAYER";
    case Kind::Blocks: return L"BLOCK";
    case Kind::TextStyles: return L"STYLE";
    case Kind::Linetypes: return L"LTYPE";
    case Kind::DimStyles: return L"DIMSTYLE";
    default: return nullptr;
  }
}

struct Entry {
  std::wstring key;
  db::ObjectId object;
};

// A dictionary's live entries: its pairs of a 3 group and a 350 or 360 group, in order.
std::vector<Entry> entriesOf(const db::Database& d, db::ObjectId dictionary) {
  std::vector<Entry> out;
  const db::Object* dict = d.get(dictionary);
  if (!dict) return out;
  const db::Groups& body = dict->body();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i].code != 3 || !body[i].str() || (body[i + 1].code != 350 && body[i + 1].code != 360)) continue;
    db::ObjectId id = d.idOf(body[i + 1].handle());
    const db::Object* target = d.get(id);
    if (target && !target->isErased()) out.push_back({*body[i].str(), id});
  }
  return out;
}

// The dictionary whose entries a collection lists.
db::ObjectId dictionaryOf(Interp& interp, const VlaObject& collection) {
  db::Database& d = interp.editor.database();
  if (collection.kind == Kind::Dictionaries) return d.namedObjects();
  if (collection.kind == Kind::Layouts) return d.dictionaryGet(d.namedObjects(), L"ACAD_LAYOUT");
  if (collection.kind == Kind::Entity && collection.entityType == L"DICTIONARY")
    return idOfEname(collection.ename);
  return {};
}

bool keepsEntry(const db::Database& d, const VlaObject& collection, const Entry& e) {
  // The Dictionaries collection holds the dictionaries of the named-object dictionary only.
  return collection.kind != Kind::Dictionaries || d.get(e.object)->type() == L"DICTIONARY";
}

std::vector<Value> tableMembers(Interp& interp, const wchar_t* table) {
  std::vector<Value> out;
  Value tableName = makeString(table);
  for (Value r = callNamed(interp, L"tblnext", {tableName, Value::symbol(symbolT())}); !r.isNil();
       r = callNamed(interp, L"tblnext", {tableName})) {
    Value e = callNamed(interp, L"tblobjname", {tableName, groupOf(r, 2)});
    if (!e.isNil()) out.push_back(entityObject(interp, e));
  }
  return out;
}

// A block's entities: those of its record, less its BLOCK and ENDBLK and any attribute,
// vertex or end marker of a complex entity.
std::vector<Value> blockMembers(Interp& interp, const VlaObject& block) {
  std::vector<Value> out;
  db::Database& d = interp.editor.database();
  const db::Object* begin = d.get(idOfEname(block.ename));
  const db::Object* record = begin ? d.get(begin->owner()) : nullptr;
  if (!record) return out;
  for (db::ObjectId id : record->children()) {
    const db::Object* e = d.get(id);
    if (!e || e->isErased() || id == record->blockBegin || id == record->blockEnd) continue;
    out.push_back(entityObject(interp, enameOf(id)));
  }
  return out;
}

}  // namespace

std::vector<Value> collectionMembers(Interp& interp, const VlaObject& collection) {
  std::vector<Value> out;
  if (collection.kind == Kind::ModelSpace || collection.kind == Kind::PaperSpace) {
    for (Value e = callNamed(interp, L"entnext", {}); !e.isNil(); e = callNamed(interp, L"entnext", {e})) {
      Value data = callNamed(interp, L"entget", {e});
      if (inSpace(data, collection.kind) && !isSubentity(data)) out.push_back(entityObject(interp, e));
    }
    return out;
  }
  if (const wchar_t* table = tableOf(collection.kind)) return tableMembers(interp, table);
  if (collection.kind == Kind::Entity && collection.entityType == L"BLOCK") return blockMembers(interp, collection);
  db::ObjectId dict = dictionaryOf(interp, collection);
  if (dict.isNull()) raise(L"Automation Error. Not a collection");
  db::Database& d = interp.editor.database();
  for (const Entry& e : entriesOf(d, dict))
    if (keepsEntry(d, collection, e)) out.push_back(entityObject(interp, enameOf(e.object)));
  return out;
}

Value collectionItem(Interp& interp, const VlaObject& collection, const Value& key) {
  if (key.type() == Type::Int) {
    std::vector<Value> all = collectionMembers(interp, collection);
    if (key.asInt() < 0 || size_t(key.asInt()) >= all.size()) raise(L"Automation Error. Invalid index");
    return all[size_t(key.asInt())];
  }
  if (key.type() != Type::Str) raiseBadType(L"VARIANT", key);
  if (const wchar_t* table = tableOf(collection.kind)) {
    Value e = callNamed(interp, L"tblobjname", {makeString(table), key});
    if (e.isNil()) raise(L"Automation Error. Key not found");
    return entityObject(interp, e);
  }
  db::ObjectId dict = dictionaryOf(interp, collection);
  if (dict.isNull()) raise(L"Automation Error. Invalid index");
  db::Database& d = interp.editor.database();
  for (const Entry& e : entriesOf(d, dict))
    if (keepsEntry(d, collection, e) && db::sameSymbolName(e.key, key.as<String>()->text))
      return entityObject(interp, enameOf(e.object));
  raise(L"Automation Error. Key not found");
}

std::optional<Value> collectionAdd(Interp& interp, const VlaObject& collection, const std::wstring& method,
                                   std::span<const Value> rest) {
  if (method != L"ADD" || (collection.kind != Kind::Layers && collection.kind != Kind::Dictionaries))
    return std::nullopt;
  if (rest.size() != 1) rest.empty() ? raiseTooFew() : raiseTooMany();
  Value name = plainValue(rest[0]);
  if (name.type() != Type::Str) raiseBadType(L"stringp", rest[0]);
  // Add gives the existing member when the name is taken, as the host's collections do.
  try {
    return collectionItem(interp, collection, name);
  } catch (LispError&) {
  }
  ListBuilder groups;
  if (collection.kind == Kind::Layers) {
    groups.add(cons(Value::integer(0), makeString(L"LAYER")));
    groups.add(cons(Value::integer(100), makeString(L"AcDbSymbolTableRecord")));
    groups.add(cons(Value::integer(100), makeString(L"AcDbLayerTableRecord")));
    groups.add(cons(Value::integer(2), name));
    groups.add(cons(Value::integer(70), Value::integer(0)));
    groups.add(cons(Value::integer(62), Value::integer(7)));
    groups.add(cons(Value::integer(6), makeString(L"Continuous")));
    if (callNamed(interp, L"entmake", {groups.take()}).isNil()) raise(L"Automation Error. Invalid input");
    return collectionItem(interp, collection, name);
  }
  groups.add(cons(Value::integer(0), makeString(L"DICTIONARY")));
  groups.add(cons(Value::integer(100), makeString(L"AcDbDictionary")));
  Value made = callNamed(interp, L"entmakex", {groups.take()});
  if (made.isNil()) raise(L"Automation Error. Invalid input");
  callNamed(interp, L"dictadd", {callNamed(interp, L"namedobjdict", {}), name, made});
  return entityObject(interp, made);
}

}  // namespace zyn::lisp::vla

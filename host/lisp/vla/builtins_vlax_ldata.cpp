// LISP data kept in the drawing: vlax-ldata-put, -get, -delete and -list. A string names a
// dictionary of the named-object dictionary; an object (or entity name) keeps its data in a
// dictionary "VL-LDATA" of its extension dictionary. Each key holds one xrecord whose groups
// spell the value, so the data goes into the drawing file and comes back with it.
#include <cstdio>

#include "editor/editor.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"
#include "lisp/vla/vla_variant.h"

namespace zyn::lisp::vla {

namespace {

constexpr const wchar_t* kObjectDataDictionary = L"VL-LDATA";

// The groups that spell a value. 280 groups mark the structure of lists (1 opens, 2 closes,
// 3 before a dotted tail); 281 groups say what follows (1 T, 2 nil, 3 an entity by its handle,
// 4 an object by its entity's handle, 5 a symbol).
enum Mark : int { kOpen = 1, kClose = 2, kDot = 3 };
enum Tag : int { kTrue = 1, kNil = 2, kEntity = 3, kObject = 4, kSymbol = 5 };

Value group(int code, Value v) { return cons(Value::integer(code), std::move(v)); }

std::wstring handleOf(Interp& interp, const Value& ename) {
  Value handle = groupOf(callNamed(interp, L"entget", {ename}), 5);
  return handle.type() == Type::Str ? handle.as<String>()->text : std::wstring();
}

void encode(Interp& interp, const Value& raw, ListBuilder& out) {
  Value v = plainValue(raw);
  if (VlaObject* o = vlaObject(v); o && o->kind == Kind::Entity) {
    out.add(group(281, Value::integer(kObject)));
    out.add(group(1, makeString(handleOf(interp, o->ename))));
    return;
  }
  switch (v.type()) {
    case Type::Int: out.add(group(90, v)); return;
    case Type::Real: out.add(group(40, v)); return;
    case Type::Str: out.add(group(1, v)); return;
    case Type::Ename:
      out.add(group(281, Value::integer(kEntity)));
      out.add(group(1, makeString(handleOf(interp, v))));
      return;
    case Type::Nil: out.add(group(281, Value::integer(kNil))); return;
    case Type::Sym:
      if (v.asSymbol() == symbolT()) {
        out.add(group(281, Value::integer(kTrue)));
      } else {
        out.add(group(281, Value::integer(kSymbol)));
        out.add(group(1, makeString(v.asSymbol()->name)));
      }
      return;
    default: break;
  }
  if (!v.isCons()) raiseBadType(L"lisp data", v);
  out.add(group(280, Value::integer(kOpen)));
  const Value* p = &v;
  for (; p->isCons(); p = &cdr(*p)) encode(interp, car(*p), out);
  if (!p->isNil()) {
    out.add(group(280, Value::integer(kDot)));
    encode(interp, *p, out);
  }
  out.add(group(280, Value::integer(kClose)));
}

struct Reader {
  std::vector<Value> groups;  // (code . value) pairs after the xrecord's subclass marker
  size_t at = 0;

  int code() const { return at < groups.size() ? car(groups[at]).asInt() : -1; }
  Value value() const { return cdr(groups[at]); }
};

Value decode(Interp& interp, Reader& r) {
  if (r.at >= r.groups.size()) raise(L"Automation Error. The stored data is damaged");
  int code = r.code();
  Value v = r.value();
  ++r.at;
  if (code == 90 || code == 40 || code == 1) return v;
  if (code == 281) {
    int tag = v.asInt();
    if (tag == kTrue) return t();
    if (tag == kNil) return Value();
    Value text = r.value();
    ++r.at;
    if (tag == kSymbol) return Value::symbol(intern(interp, text.as<String>()->text));
    Value ename = callNamed(interp, L"handent", {text});
    if (tag == kObject && !ename.isNil()) return entityObject(interp, ename);
    return ename;
  }
  if (code != 280 || v.asInt() != kOpen) raise(L"Automation Error. The stored data is damaged");
  std::vector<Value> items;
  Value tail;
  while (r.at < r.groups.size()) {
    if (r.code() == 280 && r.value().asInt() == kClose) {
      ++r.at;
      break;
    }
    if (r.code() == 280 && r.value().asInt() == kDot) {
      ++r.at;
      tail = decode(interp, r);
      continue;
    }
    items.push_back(decode(interp, r));
  }
  for (size_t i = items.size(); i-- > 0;) tail = cons(items[i], tail);
  return tail;
}

Value decodeRecord(Interp& interp, const Value& data) {
  Reader r;
  bool body = false;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (!item.isCons() || car(item).type() != Type::Int) continue;
    if (body) r.groups.push_back(item);
    else if (car(item).asInt() == 100) body = true;
  }
  return decode(interp, r);
}

// The dictionary under the key in the parent dictionary; a new one added there when it has none
// and create is true, else nil.
Value childDictionary(Interp& interp, const Value& parent, const Value& key, bool create) {
  Value found = callNamed(interp, L"dictsearch", {parent, key});
  if (!found.isNil()) return groupOf(found, -1);
  if (!create) return Value();
  ListBuilder groups;
  groups.add(group(0, makeString(L"DICTIONARY")));
  groups.add(group(100, makeString(L"AcDbDictionary")));
  Value made = callNamed(interp, L"entmakex", {groups.take()});
  callNamed(interp, L"dictadd", {parent, key, made});
  return made;
}

// The dictionary that holds the data of the first argument; null when it has none yet and
// create is false.
Value dataDictionary(Args& args, bool create) {
  Interp& interp = args.interp();
  const Value& owner = args[0];
  if (owner.type() == Type::Str) return childDictionary(interp, callNamed(interp, L"namedobjdict", {}), owner, create);
  Value ename = owner;
  if (VlaObject* o = vlaObject(owner)) {
    if (o->kind != Kind::Entity || o->released) raiseBadType(L"VLA-OBJECT", owner);
    ename = o->ename;
  }
  if (ename.type() != Type::Ename) raiseBadType(L"VLA-OBJECT", owner);
  db::Database& d = interp.editor.database();
  db::Object* object = d.get(idOfEname(ename));
  if (!object || object->isErased()) raise(L"Automation Error. Object was erased");
  db::ObjectId xdict = d.extensionDictionary(*object, false);
  if (xdict.isNull()) {
    if (!create) return Value();
    d.noteChanging(*object);
    xdict = d.extensionDictionary(*object, true);
  }
  return childDictionary(interp, enameOf(xdict), makeString(kObjectDataDictionary), create);
}

const std::wstring& keyArg(Args& args) { return args.string(1); }

// Takes the key's xrecord out of the dictionary and erases it, so replaced or deleted data does
// not stay in the drawing without an owner. False when the key held nothing.
bool eraseEntry(Interp& interp, const Value& dict, const Value& key) {
  Value removed = callNamed(interp, L"dictremove", {dict, key});
  if (removed.isNil()) return false;
  db::Database& d = interp.editor.database();
  if (db::Object* record = d.get(idOfEname(removed)); record && !record->isOpen()) {
    d.noteChanging(*record);  // undo brings the record back with its key
    record->setErased(true);
  }
  return true;
}

// (vlax-ldata-put dict key data [private]): the data.
Value vlaxLdataPutOf(Args& args) {
  args.expect(3, 4);
  Interp& interp = args.interp();
  keyArg(args);
  ListBuilder groups;
  groups.add(group(0, makeString(L"XRECORD")));
  groups.add(group(100, makeString(L"AcDbXrecord")));
  encode(interp, args[2], groups);
  Value dict = dataDictionary(args, true);
  Value record = callNamed(interp, L"entmakex", {groups.take()});
  if (record.isNil()) raise(L"Automation Error. The data could not be stored");
  eraseEntry(interp, dict, args[1]);
  callNamed(interp, L"dictadd", {dict, args[1], record});
  return args[2];
}

// (vlax-ldata-get dict key [default [private]]): the data under the key, or the default.
Value vlaxLdataGetOf(Args& args) {
  args.expect(2, 4);
  keyArg(args);
  Value dict = dataDictionary(args, false);
  if (dict.isNil()) return args[2];
  Value found = callNamed(args.interp(), L"dictsearch", {dict, args[1]});
  if (found.isNil()) return args[2];
  return decodeRecord(args.interp(), found);
}

// (vlax-ldata-delete dict key [private]): T when there was data under the key.
Value vlaxLdataDeleteOf(Args& args) {
  args.expect(2, 3);
  keyArg(args);
  Value dict = dataDictionary(args, false);
  if (dict.isNil()) return Value();
  return truth(eraseEntry(args.interp(), dict, args[1]));
}

// (vlax-ldata-list dict [private]): ((key . data) ...) in the order stored.
Value vlaxLdataListOf(Args& args) {
  args.expect(1, 2);
  Value dict = dataDictionary(args, false);
  if (dict.isNil()) return Value();
  Value data = callNamed(args.interp(), L"entget", {dict});
  ListBuilder out;
  Value key;
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (!item.isCons() || car(item).type() != Type::Int) continue;
    if (car(item).asInt() == 3) key = cdr(item);
    if ((car(item).asInt() == 350 || car(item).asInt() == 360) && key.type() == Type::Str) {
      Value record = callNamed(args.interp(), L"entget", {cdr(item)});
      if (!record.isNil()) out.add(cons(key, decodeRecord(args.interp(), record)));
    }
  }
  return out.take();
}

}  // namespace

ZYN_LISP_BUILTIN(L"vlax-ldata-put", vlaxLdataPutOf);
ZYN_LISP_BUILTIN(L"vlax-ldata-get", vlaxLdataGetOf);
ZYN_LISP_BUILTIN(L"vlax-ldata-delete", vlaxLdataDeleteOf);
ZYN_LISP_BUILTIN(L"vlax-ldata-list", vlaxLdataListOf);

}  // namespace zyn::lisp::vla

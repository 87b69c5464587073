// Dictionary built-ins: namedobjdict dictsearch dictnext dictadd dictremove dictrename.
// A dictionary's entries are its pairs of a 3 group (the key) and a 350 or 360 group (the
// object), in the order they were added.
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

struct Entry {
  size_t keyIndex;  // of the 3 group; the object's group follows it
  std::wstring key;
  db::ObjectId object;
};

bool isEntryValue(const db::Group& g) { return g.code == 350 || g.code == 360; }

std::vector<Entry> entriesOf(const db::Database& d, const db::Object& dict) {
  std::vector<Entry> out;
  const db::Groups& body = dict.body();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i].code != 3 || !body[i].str() || !isEntryValue(body[i + 1])) continue;
    db::ObjectId id = d.idOf(body[i + 1].handle());
    const db::Object* target = d.get(id);
    if (target && !target->isErased()) out.push_back({i, *body[i].str(), id});
  }
  return out;
}

// The dictionary named by argument 0: a bad argument when the name is no dictionary's.
db::Object& dictionaryArg(Args& args) {
  const Value& name = args.ename(0);
  db::Object* dict = args.interp().editor.database().get(idOfEname(name));
  if (!dict || dict->isErased() || dict->type() != L"DICTIONARY") raiseBadValue(L"AcDbDictionary", name);
  return *dict;
}

const Entry* findEntry(const std::vector<Entry>& entries, std::wstring_view key) {
  for (const Entry& e : entries)
    if (db::sameSymbolName(e.key, key)) return &e;
  return nullptr;
}

Value namedobjdictOf(Args& args) {
  args.expect(0);
  return enameOf(args.interp().editor.database().namedObjects());
}

// The dictionary of argument 0, its entries, and the one under the key of argument 1.
struct KeyLookup {
  db::Object& dict;
  std::vector<Entry> entries;
  size_t index;  // of the entry found; entries.size() when there is none

  const Entry* found() const { return index < entries.size() ? &entries[index] : nullptr; }
};

KeyLookup lookUpKey(Args& args) {
  db::Object& dict = dictionaryArg(args);
  const std::wstring& key = args.string(1);
  std::vector<Entry> entries = entriesOf(args.interp().editor.database(), dict);
  const Entry* e = findEntry(entries, key);
  size_t index = e ? size_t(e - entries.data()) : entries.size();
  return KeyLookup{dict, std::move(entries), index};
}

Value dictsearchOf(Args& args) {
  args.expect(2, 3);
  db::Database& d = args.interp().editor.database();
  KeyLookup k = lookUpKey(args);
  const Entry* e = k.found();
  if (!e) return Value();
  if (args.has(2) && !args[2].isNil()) args.interp().dictionaryCursor[k.dict.id().value] = k.index + 1;
  return entityListOf(d, e->object);
}

Value dictnextOf(Args& args) {
  args.expect(1, 2);
  db::Object& dict = dictionaryArg(args);
  db::Database& d = args.interp().editor.database();
  size_t& cursor = args.interp().dictionaryCursor[dict.id().value];
  if (args.has(1) && !args[1].isNil()) cursor = 0;
  std::vector<Entry> entries = entriesOf(d, dict);
  if (cursor >= entries.size()) return Value();
  return entityListOf(d, entries[cursor++].object);
}

Value dictaddOf(Args& args) {
  args.expect(3);
  db::Object& dict = dictionaryArg(args);
  const std::wstring& key = args.string(1);
  const Value& newName = args.ename(2);
  db::Database& d = args.interp().editor.database();
  db::Object* object = d.get(idOfEname(newName));
  if (!object || object->isErased() || object->isEntity()) raiseBadValue(L"AcDbObject", newName);
  if (key.empty() || findEntry(entriesOf(d, dict), key)) return Value();
  d.noteChanging(dict);
  d.noteChanging(*object);
  d.dictionarySet(dict.id(), key, object->id(), true);
  object->setOwner(dict.id());
  return newName;
}

Value dictremoveOf(Args& args) {
  args.expect(2);
  db::Database& d = args.interp().editor.database();
  KeyLookup k = lookUpKey(args);
  const Entry* e = k.found();
  if (!e) return Value();
  db::Object& dict = k.dict;
  d.noteChanging(dict);
  db::Groups& body = dict.body();
  body.erase(body.begin() + long(e->keyIndex), body.begin() + long(e->keyIndex) + 2);
  return enameOf(e->object);
}

Value dictrenameOf(Args& args) {
  args.expect(3);
  db::Object& dict = dictionaryArg(args);
  const std::wstring& oldKey = args.string(1);
  const std::wstring& newKey = args.string(2);
  db::Database& d = args.interp().editor.database();
  std::vector<Entry> entries = entriesOf(d, dict);
  const Entry* e = findEntry(entries, oldKey);
  if (!e || newKey.empty()) return Value();
  const Entry* clash = findEntry(entries, newKey);
  if (clash && clash != e) return Value();
  d.noteChanging(dict);
  dict.body()[e->keyIndex].value = newKey;
  return args[2];
}

}  // namespace

ZYN_LISP_BUILTIN(L"namedobjdict", namedobjdictOf);
ZYN_LISP_BUILTIN(L"dictsearch", dictsearchOf);
ZYN_LISP_BUILTIN(L"dictnext", dictnextOf);
ZYN_LISP_BUILTIN(L"dictadd", dictaddOf);
ZYN_LISP_BUILTIN(L"dictremove", dictremoveOf);
ZYN_LISP_BUILTIN(L"dictrename", dictrenameOf);

}  // namespace zyn::lisp

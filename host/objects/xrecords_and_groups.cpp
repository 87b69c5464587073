// AcDbXrecord (its data after the class marker and the cloning flag) and AcDbGroup (its
// description, flags and the handles of its members).
#include "acutads.h"
#include "db/group_resbuf.h"
#include "dbgroup.h"
#include "dbxrecrd.h"
#include "objects/class_desc.h"
#include "objects/object_access.h"

using namespace zyn;
using objects::ObjectAccess;

namespace {

// Where a record's data begins: after its class marker and the flag that follows it.
size_t dataStart(const db::Groups& body) {
  size_t i = 0;
  if (i < body.size() && body[i].code == 100) ++i;
  if (i < body.size() && body[i].code == 280) ++i;
  return i;
}

}  // namespace

ZYN_OBJECT_DESC(AcDbXrecord, L"XRECORD")

AcDbXrecord::AcDbXrecord() : AcDbObject(L"XRECORD", L"AcDbXrecord") {
  transient()->body = {db::Group(100, std::wstring(L"AcDbXrecord")), db::Group(280, int32_t(1))};
}

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
  if (!chain) return Acad::eInvalidInput;
  const db::Groups& body = ObjectAccess::body(*this);
  db::Groups data(body.begin() + long(dataStart(body)), body.end());
  *chain = data.empty() ? nullptr : db::groupsToResbufs(objects::databaseFor(*this), data);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase*) {
  db::Groups* body = nullptr;
  if (Acad::ErrorStatus es = ObjectAccess::writableBody(*this, body); es != Acad::eOk) return es;
  std::optional<db::Groups> data = db::resbufsToGroups(objects::databaseFor(*this), &chain);
  if (!data) return Acad::eInvalidInput;
  body->resize(dataStart(*body));
  body->insert(body->end(), data->begin(), data->end());
  return Acad::eOk;
}

// --- group ------------------------------------------------------------------------------------

ZYN_OBJECT_DESC(AcDbGroup, L"GROUP")

AcDbGroup::AcDbGroup(const ACHAR* description, bool selectable) : AcDbObject(L"GROUP", L"AcDbGroup") {
  if (description) setDescription(description);
  setSelectable(selectable);
}

ACHAR* AcDbGroup::description() const { return objects::hostString(objects::textOf(ObjectAccess::body(*this), 300)); }

Acad::ErrorStatus AcDbGroup::setDescription(const ACHAR* text) {
  return objects::setGroup(*this, 300, std::wstring(text ? text : L""));
}

bool AcDbGroup::isSelectable() const { return objects::intOf(ObjectAccess::body(*this), 71, 1) != 0; }
Acad::ErrorStatus AcDbGroup::setSelectable(bool selectable) {
  return objects::setGroup(*this, 71, int32_t(selectable ? 1 : 0));
}
bool AcDbGroup::isAnonymous() const { return objects::intOf(ObjectAccess::body(*this), 70, 0) != 0; }

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) {
  db::Groups* body = nullptr;
  if (Acad::ErrorStatus es = ObjectAccess::writableBody(*this, body); es != Acad::eOk) return es;
  const db::Object* entity = objects::databaseFor(*this).get(objects::dbId(id));
  if (!entity || !entity->isEntity()) return Acad::eInvalidInput;
  for (const db::Group& g : *body)
    if (g.code == 340 && g.handle() == entity->handle()) return Acad::eAlreadyInGroup;
  body->emplace_back(340, db::HandleRef{entity->handle()});
  return Acad::eOk;
}

Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
  db::Groups* body = nullptr;
  if (Acad::ErrorStatus es = ObjectAccess::writableBody(*this, body); es != Acad::eOk) return es;
  const db::Object* entity = objects::databaseFor(*this).get(objects::dbId(id));
  for (auto it = body->begin(); entity && it != body->end(); ++it)
    if (it->code == 340 && it->handle() == entity->handle()) {
      body->erase(it);
      return Acad::eOk;
    }
  return Acad::eNotInGroup;
}

Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
  db::Database& db = objects::databaseFor(*this);
  Adesk::UInt32 n = 0;
  for (const db::Group& g : ObjectAccess::body(*this)) {
    if (g.code != 340) continue;
    db::ObjectId id = db.idOf(g.handle());
    const db::Object* o = db.get(id);
    if (!o || o->isErased()) continue;
    ids.append(objects::makeId(db, id));
    ++n;
  }
  return n;
}

Adesk::UInt32 AcDbGroup::numEntries() const {
  AcDbObjectIdArray ids;
  return allEntityIds(ids);
}

bool AcDbGroup::has(const AcDbEntity* entity) const {
  if (!entity) return false;
  AcDbObjectIdArray ids;
  allEntityIds(ids);
  return ids.contains(entity->objectId());
}

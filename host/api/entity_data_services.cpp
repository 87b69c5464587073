// The entity-data services of the host's programming interface, on the current host's drawing.
#include "acdbads.h"
#include "acutads.h"
#include "api/host.h"
#include "db/entity_data.h"
#include "db/entity_names.h"
#include "db/group_resbuf.h"

using namespace zyn::db;

namespace {

Database& workingDatabase() { return zyn::Host::get().database(); }

Object* liveObject(const ads_name ent) {
  if (!ent) return nullptr;
  Object* o = workingDatabase().get(idFromName(ent));
  return o && !o->isErased() ? o : nullptr;
}

int fromResult(const EntityResult& r) {
  if (r.ok()) return RTNORM;
  return r.outcome == EntityResult::BadGroup ? RTERROR : RTREJ;
}

std::optional<TableKind> tableOf(const ACHAR* name) {
  if (!name) return std::nullopt;
  return tableKindFromLispName(name);
}

resbuf* summaryChain(ObjectId record) {
  Database& db = workingDatabase();
  auto summary = tableRecordSummary(db, record);
  return summary ? groupsToResbufs(db, *summary) : nullptr;
}

}  // namespace

resbuf* acdbEntGet(const ads_name ent) { return acdbEntGetX(ent, nullptr); }

resbuf* acdbEntGetX(const ads_name ent, const resbuf* args) {
  Object* o = liveObject(ent);
  if (!o) return nullptr;
  std::vector<std::wstring> apps;
  for (const resbuf* rb = args; rb; rb = rb->rbnext)
    if (rb->restype == RTSTR && rb->resval.rstring) apps.emplace_back(rb->resval.rstring);
  Database& db = workingDatabase();
  auto data = entget(db, o->id(), args ? &apps : nullptr);
  return data ? groupsToResbufs(db, *data) : nullptr;
}

int acdbEntMod(const resbuf* ent) {
  Database& db = workingDatabase();
  auto groups = resbufsToGroups(db, ent);
  if (!groups) return RTERROR;
  return fromResult(entmod(db, *groups));
}

int acdbEntMake(const resbuf* ent) {
  ads_name ignored;
  return acdbEntMakeX(ent, ignored);
}

int acdbEntMakeX(const resbuf* ent, ads_name result) {
  if (result) ads_name_clear(result);
  Database& db = workingDatabase();
  auto groups = resbufsToGroups(db, ent);
  if (!groups) return RTERROR;
  EntityResult r = entmake(db, *groups);
  if (result && !r.id.isNull()) nameFromId(r.id, result);
  return fromResult(r);
}

int acdbEntDel(const ads_name ent) {
  if (!ent) return RTERROR;
  return entdel(workingDatabase(), idFromName(ent)) ? RTNORM : RTERROR;
}

int acdbEntNext(const ads_name ent, ads_name result) {
  if (!result) return RTERROR;
  Database& db = workingDatabase();
  ObjectId next = (!ent || ads_name_nil(ent)) ? db.firstEntity() : db.nextEntity(idFromName(ent));
  if (next.isNull()) return RTERROR;
  nameFromId(next, result);
  return RTNORM;
}

int acdbEntLast(ads_name result) {
  if (!result) return RTERROR;
  ObjectId last = workingDatabase().lastEntity();
  if (last.isNull()) return RTERROR;
  nameFromId(last, result);
  return RTNORM;
}

int acdbEntUpd(const ads_name ent) { return liveObject(ent) ? RTNORM : RTERROR; }

int acdbHandEnt(const ACHAR* handle, ads_name entres) {
  if (!handle || !entres) return RTERROR;
  uint64_t h = parseHandle(handle);
  Object* o = h ? workingDatabase().byHandle(h) : nullptr;
  if (!o) return RTERROR;
  nameFromId(o->id(), entres);
  return RTNORM;
}

int acdbRegApp(const ACHAR* appname) {
  if (!appname) return RTERROR;
  return registerApp(workingDatabase(), appname).isNull() ? RTERROR : RTNORM;
}

resbuf* acdbTblNext(const ACHAR* tblname, int rewind) {
  auto kind = tableOf(tblname);
  if (!kind) return nullptr;
  ObjectId id = tableNext(workingDatabase(), *kind, rewind != 0);
  return id.isNull() ? nullptr : summaryChain(id);
}

resbuf* acdbTblSearch(const ACHAR* tblname, const ACHAR* sym, int setnext) {
  auto kind = tableOf(tblname);
  if (!kind || !sym) return nullptr;
  ObjectId id = tableSearch(workingDatabase(), *kind, sym, setnext != 0);
  return id.isNull() ? nullptr : summaryChain(id);
}

int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result) {
  auto kind = tableOf(tblname);
  if (!kind || !sym || !result) return RTERROR;
  ObjectId id = tableObjectName(workingDatabase(), *kind, sym);
  if (id.isNull()) return RTERROR;
  nameFromId(id, result);
  return RTNORM;
}

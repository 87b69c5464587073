// Reading and writing single groups of an object, transient or resident.
#include "objects/object_access.h"

#include "core/result_buffers.h"
#include "db/entity_names.h"
#include "dbapserv.h"

namespace zyn::objects {

double realOf(const db::Groups& body, int code, double fallback) {
  const db::Group* g = db::findGroup(body, code);
  return g ? g->real() : fallback;
}

int64_t intOf(const db::Groups& body, int code, int64_t fallback) {
  const db::Group* g = db::findGroup(body, code);
  return g ? g->integer() : fallback;
}

db::Point3 pointOf(const db::Groups& body, int code, db::Point3 fallback) {
  const db::Group* g = db::findGroup(body, code);
  return g && g->point() ? *g->point() : fallback;
}

std::wstring textOf(const db::Groups& body, int code, const std::wstring& fallback) {
  const db::Group* g = db::findGroup(body, code);
  return g && g->str() ? *g->str() : fallback;
}

void putGroup(const std::wstring& type, db::Groups& body, int code, db::Value value) {
  db::coerceToCode(code, value);
  if (db::Group* g = db::findGroup(body, code)) {
    g->value = std::move(value);
    return;
  }
  body.emplace_back(code, std::move(value));
  const db::TypeSpec* spec = db::findTypeSpec(type);
  if (!spec) return;
  // The new group goes where the type's table puts it.
  db::Groups ordered;
  if (db::normalise(*spec, body, ordered, nullptr)) body = std::move(ordered);
}

const db::Groups& ObjectAccess::body(const AcDbObject& o) {
  if (const db::Object* object = o.resident()) return object->body();
  static const db::Groups kNone;
  return o.transient_ ? o.transient_->body : kNone;
}

Acad::ErrorStatus ObjectAccess::writableBody(const AcDbObject& o, db::Groups*& body) {
  body = nullptr;
  if (o.transient_) {
    body = &o.transient_->body;
    return Acad::eOk;
  }
  Acad::ErrorStatus es = o.checkWrite();
  if (es != Acad::eOk) return es;
  body = &o.resident()->body();
  return Acad::eOk;
}

Acad::ErrorStatus setGroup(const AcDbObject& o, int code, db::Value value) {
  db::Groups* body = nullptr;
  Acad::ErrorStatus es = ObjectAccess::writableBody(o, body);
  if (es != Acad::eOk) return es;
  putGroup(ObjectAccess::type(o), *body, code, std::move(value));
  return Acad::eOk;
}

db::Database& workingDrawing() { return acdbHostApplicationServices()->workingDatabase()->impl(); }

db::Database& databaseFor(const AcDbObject& o) {
  if (db::Database* db = ObjectAccess::database(o)) return *db;
  return workingDrawing();
}

AcDbObjectId makeId(db::Database& db, db::ObjectId id) { return AcDbObjectId(id.value, &db); }

ACHAR* hostString(const std::wstring& text) { return newHostString(text); }

}  // namespace zyn::objects

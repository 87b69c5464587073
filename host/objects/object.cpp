// AcDbObject: the state of a view (transient or resident), open and close, erase, xdata.
#include <algorithm>

#include "acutads.h"
#include "db/group_resbuf.h"
#include "db/entity_names.h"
#include "dbapserv.h"
#include "objects/object_access.h"

namespace {

using zyn::db::Database;
using zyn::db::Object;

// The groups a new object of the type starts with: the table's defaults, with a neutral value
// for each group the table requires.
zyn::db::Groups defaultBody(const wchar_t* type) {
  zyn::db::Groups body;
  const zyn::db::TypeSpec* spec = zyn::db::findTypeSpec(type);
  if (!spec) return body;
  zyn::db::Groups input;
  for (const auto* fields : {&spec->head, &spec->tail})
    for (const zyn::db::FieldSpec& f : *fields)
      if (f.flags & zyn::db::kRequired) input.emplace_back(f.code, f.defaultValue());
  zyn::db::normalise(*spec, input, body, nullptr);
  return body;
}

}  // namespace

AcDbObject::AcDbObject(const wchar_t* dxfType, const wchar_t* className)
    : className_(className), type_(dxfType), transient_(std::make_unique<zyn::objects::TransientData>()) {
  transient_->body = defaultBody(dxfType);
}

AcDbObject::AcDbObject(ViewOf, const wchar_t* className) : className_(className) {}

AcDbObject::~AcDbObject() {
  // A view deleted without close() still ends its open.
  if (db_ && mode_ != AcDb::kForNotify)
    if (Object* o = resident()) db_->close(o);
}

zyn::db::Object* AcDbObject::resident() const {
  return db_ ? db_->get(zyn::db::ObjectId{id_}) : nullptr;
}

AcRxClass* AcDbObject::isA() const {
  if (!class_) class_ = std::make_unique<AcRxClass>(className_.c_str(), nullptr, type_.c_str());
  return class_.get();
}

AcDbObjectId AcDbObject::objectId() const { return db_ ? AcDbObjectId(id_, db_) : AcDbObjectId(); }

AcDbObjectId AcDbObject::ownerId() const {
  const Object* o = resident();
  return o ? AcDbObjectId(o->owner().value, db_) : AcDbObjectId();
}

AcDbDatabase* AcDbObject::database() const { return db_ ? acdbDatabaseOf(*db_) : nullptr; }

bool AcDbObject::isErased() const {
  const Object* o = resident();
  return o && o->isErased();
}

bool AcDbObject::isReadEnabled() const { return !db_ || mode_ == AcDb::kForRead || mode_ == AcDb::kForWrite; }
bool AcDbObject::isWriteEnabled() const { return !db_ || mode_ == AcDb::kForWrite; }
bool AcDbObject::isNotifyEnabled() const { return db_ && mode_ == AcDb::kForNotify; }

Acad::ErrorStatus AcDbObject::checkWrite() const {
  if (!db_) return Acad::eOk;
  if (!resident()) return Acad::eNotInDatabase;
  return mode_ == AcDb::kForWrite ? Acad::eOk : Acad::eNotOpenForWrite;
}

Acad::ErrorStatus AcDbObject::close() {
  // A transient object stays its owner's to delete.
  if (!db_) return Acad::eNotInDatabase;
  Acad::ErrorStatus es = Acad::eOk;
  if (mode_ != AcDb::kForNotify) {
    Object* o = resident();
    es = o ? db_->close(o) : Acad::eNotInDatabase;
  }
  db_ = nullptr;  // closed: the destructor has nothing left to end
  delete this;
  return es;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!db_) return Acad::eOk;
  if (mode_ == AcDb::kForWrite) return Acad::eWasOpenForWrite;
  if (mode_ == AcDb::kForNotify) return Acad::eWasOpenForNotify;
  Object* o = resident();
  if (!o) return Acad::eNotInDatabase;
  Acad::ErrorStatus es = db_->upgradeOpen(o);
  if (es == Acad::eOk) mode_ = AcDb::kForWrite;
  return es;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!db_) return Acad::eOk;
  if (mode_ != AcDb::kForWrite) return Acad::eWasOpenForRead;
  Object* o = resident();
  if (!o) return Acad::eNotInDatabase;
  db_->close(o);
  Object* reopened = nullptr;
  Acad::ErrorStatus es = db_->open(reopened, o->id(), zyn::db::OpenMode::ForRead, true);
  mode_ = es == Acad::eOk ? AcDb::kForRead : AcDb::kForNotify;
  return es;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
  if (!db_) return Acad::eNotInDatabase;
  Acad::ErrorStatus es = checkWrite();
  if (es != Acad::eOk) return es;
  Object* o = resident();
  if (o->isErased() == erasing) return erasing ? Acad::eWasErased : Acad::eWasNotErased;
  // The parts of a block definition and of a complex entity go with their owner.
  if (o->type() == L"BLOCK" || o->type() == L"ENDBLK") return Acad::eCannotBeErasedByCaller;
  const Object* owner = db_->get(o->owner());
  if (o->isEntity() && owner && owner->isEntity()) return Acad::eCannotBeErasedByCaller;
  o->setErased(erasing);
  return Acad::eOk;
}

// --- extended data ----------------------------------------------------------------------------

resbuf* AcDbObject::xData(const ACHAR* appName) const {
  const std::vector<zyn::db::XdataApp>* apps = nullptr;
  if (const Object* o = resident()) apps = &o->xdata();
  else if (transient_) apps = &transient_->xdata;
  if (!apps) return nullptr;
  zyn::db::Groups groups;
  for (const zyn::db::XdataApp& app : *apps) {
    if (appName && !zyn::db::sameSymbolName(app.app, appName)) continue;
    groups.emplace_back(1001, app.app);
    groups.insert(groups.end(), app.groups.begin(), app.groups.end());
  }
  if (groups.empty()) return nullptr;
  return zyn::db::groupsToResbufs(zyn::objects::databaseFor(*this), groups);
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  Acad::ErrorStatus es = checkWrite();
  if (es != Acad::eOk) return es;
  if (!xdata || xdata->restype != AcDb::kDxfRegAppName) return Acad::eInvalidInput;
  Database& db = zyn::objects::databaseFor(*this);
  std::optional<zyn::db::Groups> groups = zyn::db::resbufsToGroups(db, xdata);
  if (!groups) return Acad::eInvalidInput;
  // Checked whole before anything changes.
  std::vector<zyn::db::XdataApp> given;
  for (const zyn::db::Group& g : *groups) {
    if (g.code == 1001) {
      zyn::db::ObjectId app = g.str() ? db.findRecord(zyn::db::TableKind::RegApp, *g.str()) : zyn::db::ObjectId{};
      if (app.isNull()) return Acad::eRegappIdNotFound;
      given.push_back({db.get(app)->name(), {}});
      continue;
    }
    if (g.code < 1000 || g.code > 1071) return Acad::eInvalidInput;
    given.back().groups.push_back(g);
  }
  std::vector<zyn::db::XdataApp>& stored = resident() ? resident()->xdata() : transient_->xdata;
  for (zyn::db::XdataApp& app : given) {
    auto it = std::find_if(stored.begin(), stored.end(),
                           [&](const zyn::db::XdataApp& s) { return zyn::db::sameSymbolName(s.app, app.app); });
    if (app.groups.empty()) {
      if (it != stored.end()) stored.erase(it);
    } else if (it != stored.end()) {
      it->groups = std::move(app.groups);
    } else {
      stored.push_back(std::move(app));
    }
  }
  return Acad::eOk;
}

AcDbObjectId AcDbObject::extensionDictionary() const {
  Object* o = resident();
  if (!o) return {};
  return AcDbObjectId(db_->extensionDictionary(*o, false).value, db_);
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!db_) return Acad::eNotInDatabase;
  Acad::ErrorStatus es = checkWrite();
  if (es != Acad::eOk) return es;
  Object* o = resident();
  if (!db_->extensionDictionary(*o, false).isNull()) return Acad::eAlreadyInDb;
  db_->extensionDictionary(*o, true);
  return Acad::eOk;
}

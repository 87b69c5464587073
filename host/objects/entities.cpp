// The entity classes over their groups: line, point, circle, arc, text, block reference.
#include "dbents.h"
#include "objects/class_desc.h"
#include "objects/object_access.h"

namespace {

using namespace zyn;
using objects::ObjectAccess;

AcGePoint3d pointField(const AcDbObject& o, int code, db::Point3 fallback = {}) {
  return objects::toGePoint(objects::pointOf(ObjectAccess::body(o), code, fallback));
}
double realField(const AcDbObject& o, int code, double fallback = 0) {
  return objects::realOf(ObjectAccess::body(o), code, fallback);
}
AcGeVector3d normalField(const AcDbObject& o) {
  return objects::toGeVector(objects::pointOf(ObjectAccess::body(o), 210, {0, 0, 1}));
}

// Circles and arcs keep their centre in 10, their plane's normal in 210 and a radius (only a
// positive one is taken) in 40.
Acad::ErrorStatus setRadiusField(const AcDbObject& o, double radius) {
  if (!(radius > 0)) return Acad::eInvalidInput;
  return objects::setGroup(o, 40, radius);
}
void placeRound(const AcDbObject& o, const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  objects::setGroup(o, 10, objects::toPoint(center));
  objects::setGroup(o, 210, objects::toPoint(normal));
  setRadiusField(o, radius);
}

}  // namespace

// --- line -------------------------------------------------------------------------------------

ZYN_OBJECT_DESC(AcDbLine, L"LINE")
AcDbLine::AcDbLine() : AcDbEntity(L"LINE", L"AcDbLine") {}
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine() {
  setStartPoint(start);
  setEndPoint(end);
}
AcGePoint3d AcDbLine::startPoint() const { return pointField(*this, 10); }
AcGePoint3d AcDbLine::endPoint() const { return pointField(*this, 11); }
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) { return objects::setGroup(*this, 10, objects::toPoint(p)); }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) { return objects::setGroup(*this, 11, objects::toPoint(p)); }
AcGeVector3d AcDbLine::normal() const { return normalField(*this); }
double AcDbLine::thickness() const { return realField(*this, 39); }

// --- point ------------------------------------------------------------------------------------

ZYN_OBJECT_DESC(AcDbPoint, L"POINT")
AcDbPoint::AcDbPoint() : AcDbEntity(L"POINT", L"AcDbPoint") {}
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : AcDbPoint() { setPosition(position); }
AcGePoint3d AcDbPoint::position() const { return pointField(*this, 10); }
Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) { return objects::setGroup(*this, 10, objects::toPoint(p)); }

// --- circle -----------------------------------------------------------------------------------

ZYN_OBJECT_DESC(AcDbCircle, L"CIRCLE")
AcDbCircle::AcDbCircle() : AcDbEntity(L"CIRCLE", L"AcDbCircle") {}
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) : AcDbCircle() {
  placeRound(*this, center, normal, radius);
}
AcGePoint3d AcDbCircle::center() const { return pointField(*this, 10); }
Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p) { return objects::setGroup(*this, 10, objects::toPoint(p)); }
double AcDbCircle::radius() const { return realField(*this, 40); }
Acad::ErrorStatus AcDbCircle::setRadius(double radius) { return setRadiusField(*this, radius); }
AcGeVector3d AcDbCircle::normal() const { return normalField(*this); }

// --- arc --------------------------------------------------------------------------------------

ZYN_OBJECT_DESC(AcDbArc, L"ARC")
AcDbArc::AcDbArc() : AcDbEntity(L"ARC", L"AcDbArc") {}
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle) {}
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : AcDbArc() {
  placeRound(*this, center, normal, radius);
  setStartAngle(startAngle);
  setEndAngle(endAngle);
}
AcGePoint3d AcDbArc::center() const { return pointField(*this, 10); }
Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& p) { return objects::setGroup(*this, 10, objects::toPoint(p)); }
double AcDbArc::radius() const { return realField(*this, 40); }
Acad::ErrorStatus AcDbArc::setRadius(double radius) { return setRadiusField(*this, radius); }
double AcDbArc::startAngle() const { return realField(*this, 50); }
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) { return objects::setGroup(*this, 50, angle); }
double AcDbArc::endAngle() const { return realField(*this, 51); }
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) { return objects::setGroup(*this, 51, angle); }
AcGeVector3d AcDbArc::normal() const { return normalField(*this); }

// --- text -------------------------------------------------------------------------------------

ZYN_OBJECT_DESC(AcDbText, L"TEXT")
AcDbText::AcDbText() : AcDbEntity(L"TEXT", L"AcDbText") {}
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : AcDbText() {
  setPosition(position);
  setTextString(text);
  if (!style.isNull()) setTextStyle(style);
  setHeight(height);
  setRotation(rotation);
}
AcGePoint3d AcDbText::position() const { return pointField(*this, 10); }
Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) { return objects::setGroup(*this, 10, objects::toPoint(p)); }
ACHAR* AcDbText::textString() const { return objects::hostString(objects::textOf(ObjectAccess::body(*this), 1)); }
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  return objects::setGroup(*this, 1, std::wstring(text ? text : L""));
}
double AcDbText::height() const { return realField(*this, 40); }
Acad::ErrorStatus AcDbText::setHeight(double height) {
  if (height < 0) return Acad::eInvalidInput;
  return objects::setGroup(*this, 40, height);
}
double AcDbText::rotation() const { return realField(*this, 50); }
Acad::ErrorStatus AcDbText::setRotation(double angle) { return objects::setGroup(*this, 50, angle); }
double AcDbText::widthFactor() const { return realField(*this, 41, 1.0); }
Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
  if (!(factor > 0)) return Acad::eInvalidInput;
  return objects::setGroup(*this, 41, factor);
}
AcDbObjectId AcDbText::textStyle() const {
  db::Database& db = objects::databaseFor(*this);
  return objects::makeId(db, db.findRecord(db::TableKind::TextStyle, objects::textOf(ObjectAccess::body(*this), 7, L"Standard")));
}
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
  const db::Object* record = objects::databaseFor(*this).get(objects::dbId(style));
  if (!record || record->type() != L"STYLE") return Acad::eKeyNotFound;
  return objects::setGroup(*this, 7, record->name());
}

// --- block reference --------------------------------------------------------------------------

ZYN_OBJECT_DESC(AcDbBlockReference, L"INSERT")
AcDbBlockReference::AcDbBlockReference() : AcDbEntity(L"INSERT", L"AcDbBlockReference") {}
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : AcDbBlockReference() {
  setPosition(position);
  setBlockTableRecord(blockTableRecord);
}
AcDbObjectId AcDbBlockReference::blockTableRecord() const {
  db::Database& db = objects::databaseFor(*this);
  std::wstring name = objects::textOf(ObjectAccess::body(*this), 2);
  return name.empty() ? AcDbObjectId() : objects::makeId(db, db.findRecord(db::TableKind::Block, name));
}
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id) {
  const db::Object* record = objects::databaseFor(*this).get(objects::dbId(id));
  if (!record || record->type() != L"BLOCK_RECORD") return Acad::eKeyNotFound;
  return objects::setGroup(*this, 2, record->name());
}
AcGePoint3d AcDbBlockReference::position() const { return pointField(*this, 10); }
Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) {
  return objects::setGroup(*this, 10, objects::toPoint(p));
}
double AcDbBlockReference::rotation() const { return realField(*this, 50); }
Acad::ErrorStatus AcDbBlockReference::setRotation(double angle) { return objects::setGroup(*this, 50, angle); }
AcGeScale3d AcDbBlockReference::scaleFactors() const {
  return AcGeScale3d(realField(*this, 41, 1), realField(*this, 42, 1), realField(*this, 43, 1));
}
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
  if (scale.sx == 0 || scale.sy == 0 || scale.sz == 0) return Acad::eInvalidInput;
  Acad::ErrorStatus es = objects::setGroup(*this, 41, scale.sx);
  if (es != Acad::eOk) return es;
  objects::setGroup(*this, 42, scale.sy);
  return objects::setGroup(*this, 43, scale.sz);
}
AcGeVector3d AcDbBlockReference::normal() const { return normalField(*this); }

// The symbol-table records: name and flags, and the properties of each kind.
#include <cstdlib>

#include "db/entity_data.h"
#include "dbsymtb.h"
#include "objects/class_desc.h"
#include "objects/object_access.h"

using namespace zyn;
using objects::ObjectAccess;

namespace {

const db::Groups& bodyOf(const AcDbObject& o) { return ObjectAccess::body(o); }

Acad::ErrorStatus textInto(const AcDbObject& o, int code, ACHAR*& out) {
  out = objects::hostString(objects::textOf(bodyOf(o), code));
  return Acad::eOk;
}

}  // namespace

ZYN_OBJECT_DESC(AcDbLayerTableRecord, L"LAYER")
ZYN_OBJECT_DESC(AcDbTextStyleTableRecord, L"STYLE")
ZYN_OBJECT_DESC(AcDbLinetypeTableRecord, L"LTYPE")
ZYN_OBJECT_DESC(AcDbDimStyleTableRecord, L"DIMSTYLE")
ZYN_OBJECT_DESC(AcDbRegAppTableRecord, L"APPID")
ZYN_OBJECT_DESC(AcDbBlockTableRecord, L"BLOCK_RECORD")
ZYN_OBJECT_DESC(AcDbLayerTable, L"TABLE")
ZYN_OBJECT_DESC(AcDbLinetypeTable, L"TABLE")
ZYN_OBJECT_DESC(AcDbTextStyleTable, L"TABLE")
ZYN_OBJECT_DESC(AcDbDimStyleTable, L"TABLE")
ZYN_OBJECT_DESC(AcDbBlockTable, L"TABLE")
ZYN_OBJECT_DESC(AcDbRegAppTable, L"TABLE")

// --- every record -----------------------------------------------------------------------------

AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const { return textInto(*this, 2, name); }

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
  nameCache_ = objects::textOf(bodyOf(*this), 2);
  name = nameCache_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  if (!name) return Acad::eInvalidInput;
  std::wstring text = name;
  db::Object* o = resident();
  bool anonymousBlock = ObjectAccess::type(*this) == L"BLOCK_RECORD" && db::sameSymbolName(text, L"*U");
  if (!anonymousBlock && !db::isValidSymbolName(text)) return Acad::eInvalidSymbolTableName;
  if (!o) return objects::setGroup(*this, 2, text);
  if (Acad::ErrorStatus es = checkWrite(); es != Acad::eOk) return es;
  db::Database& db = *ObjectAccess::database(*this);
  std::optional<db::TableKind> kind = db::tableKindFromDxfName(ObjectAccess::type(*this));
  db::ObjectId other = kind ? db.findRecord(*kind, text) : db::ObjectId{};
  if (!other.isNull() && other != o->id()) return Acad::eDuplicateRecordName;
  objects::putGroup(o->type(), o->body(), 2, text);
  // A block's BLOCK entity carries its name too.
  if (db::Object* begin = db.get(o->blockBegin)) {
    db.noteChanging(*begin);
    objects::putGroup(L"BLOCK", begin->body(), 2, text);
  }
  return Acad::eOk;
}

bool AcDbSymbolTableRecord::isDependent() const { return (flags() & 16) != 0; }

int AcDbSymbolTableRecord::flags() const { return int(objects::intOf(bodyOf(*this), 70, 0)); }

Acad::ErrorStatus AcDbSymbolTableRecord::setFlag(int bit, bool on) {
  int value = on ? (flags() | bit) : (flags() & ~bit);
  return objects::setGroup(*this, 70, int32_t(value));
}

// --- layer ------------------------------------------------------------------------------------

AcDbLayerTableRecord::AcDbLayerTableRecord() : AcDbSymbolTableRecord(L"LAYER", L"AcDbLayerTableRecord") {}

bool AcDbLayerTableRecord::isFrozen() const { return (flags() & 1) != 0; }
Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) { return setFlag(1, frozen); }
bool AcDbLayerTableRecord::VPDFLT() const { return (flags() & 2) != 0; }
void AcDbLayerTableRecord::setVPDFLT(bool frozen) { setFlag(2, frozen); }
bool AcDbLayerTableRecord::isLocked() const { return (flags() & 4) != 0; }
void AcDbLayerTableRecord::setIsLocked(bool locked) { setFlag(4, locked); }

// A layer that is off keeps its colour as a negative number.
bool AcDbLayerTableRecord::isOff() const { return objects::intOf(bodyOf(*this), 62, 7) < 0; }
void AcDbLayerTableRecord::setIsOff(bool off) {
  int32_t colour = int32_t(std::abs(objects::intOf(bodyOf(*this), 62, 7)));
  objects::setGroup(*this, 62, off ? -colour : colour);
}

AcCmColor AcDbLayerTableRecord::color() const {
  AcCmColor c;
  c.setColorIndex(Adesk::UInt16(std::abs(objects::intOf(bodyOf(*this), 62, 7))));
  return c;
}

void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  int32_t index = color.colorIndex();
  if (index < 1 || index > 255) return;  // a layer has a real colour, never BYLAYER or BYBLOCK
  objects::setGroup(*this, 62, isOff() ? -index : index);
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const {
  db::Database& db = objects::databaseFor(*this);
  return objects::makeId(db, db.findRecord(db::TableKind::Linetype, objects::textOf(bodyOf(*this), 6, L"Continuous")));
}

Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
  const db::Object* record = objects::databaseFor(*this).get(objects::dbId(id));
  if (!record || record->type() != L"LTYPE") return Acad::eKeyNotFound;
  return objects::setGroup(*this, 6, record->name());
}

// --- text style -------------------------------------------------------------------------------

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord()
    : AcDbSymbolTableRecord(L"STYLE", L"AcDbTextStyleTableRecord") {}

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(ACHAR*& name) const { return textInto(*this, 3, name); }
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const {
  fileNameCache_ = objects::textOf(bodyOf(*this), 3);
  name = fileNameCache_.c_str();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
  return objects::setGroup(*this, 3, std::wstring(name ? name : L""));
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(ACHAR*& name) const { return textInto(*this, 4, name); }
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& name) const {
  bigFontCache_ = objects::textOf(bodyOf(*this), 4);
  name = bigFontCache_.c_str();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
  return objects::setGroup(*this, 4, std::wstring(name ? name : L""));
}
double AcDbTextStyleTableRecord::xScale() const { return objects::realOf(bodyOf(*this), 41, 1); }
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double factor) {
  if (!(factor > 0)) return Acad::eInvalidInput;
  return objects::setGroup(*this, 41, factor);
}
double AcDbTextStyleTableRecord::textSize() const { return objects::realOf(bodyOf(*this), 40, 0); }
Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double height) {
  if (height < 0) return Acad::eInvalidInput;
  return objects::setGroup(*this, 40, height);
}
double AcDbTextStyleTableRecord::priorSize() const { return objects::realOf(bodyOf(*this), 42, 2.5); }
Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double height) {
  if (height < 0) return Acad::eInvalidInput;
  return objects::setGroup(*this, 42, height);
}
double AcDbTextStyleTableRecord::obliquingAngle() const { return objects::realOf(bodyOf(*this), 50, 0); }
Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  return objects::setGroup(*this, 50, angle);
}

// --- linetype, dimension style, application ---------------------------------------------------

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() : AcDbSymbolTableRecord(L"LTYPE", L"AcDbLinetypeTableRecord") {}
Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& text) const {
  textCache_ = objects::textOf(bodyOf(*this), 3);
  text = textCache_.c_str();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
  return objects::setGroup(*this, 3, std::wstring(text ? text : L""));
}
double AcDbLinetypeTableRecord::patternLength() const { return objects::realOf(bodyOf(*this), 40, 0); }
int AcDbLinetypeTableRecord::numDashes() const { return int(objects::intOf(bodyOf(*this), 73, 0)); }

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() : AcDbSymbolTableRecord(L"DIMSTYLE", L"AcDbDimStyleTableRecord") {}
AcDbRegAppTableRecord::AcDbRegAppTableRecord() : AcDbSymbolTableRecord(L"APPID", L"AcDbRegAppTableRecord") {}

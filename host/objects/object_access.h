// The object interface's own access to its classes: making views of drawing objects, the
// data of transient objects, and reading and writing an object's groups in either state.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "dbmain.h"

namespace zyn::objects {

// What a transient object holds until it is added to a drawing.
struct TransientData {
  db::Groups body;  // the type's groups in their order, as the drawing would store them
  std::vector<db::XdataApp> xdata;
  db::Groups blockBegin;  // a block record's BLOCK groups (its base point)
  bool layerGiven = false;  // else the entity takes the drawing's current layer when added
  bool colorGiven = false;  // else the drawing's current colour
};

class ObjectAccess {
 public:
  // A new view of a drawing object, open in mode (the open itself already made).
  static AcDbObject* makeView(db::Database& db, db::Object& object, AcDb::OpenMode mode);
  // A transient object becomes the view of the drawing object it was made into.
  static void becomeResident(AcDbObject& view, db::Database& db, db::Object& object, AcDb::OpenMode mode);

  // Makes the transient object a drawing object owned by owner, open for write, of which the
  // view is then the view.
  static db::Object& addToDatabase(AcDbObject& view, db::Database& db, db::ObjectId owner);

  static db::Database* database(const AcDbObject& o) { return o.db_; }
  static db::Object* object(const AcDbObject& o) { return o.resident(); }
  static TransientData* transient(const AcDbObject& o) { return o.transient_.get(); }
  static const std::wstring& type(const AcDbObject& o) { return o.type_; }
  static int mode(const AcDbObject& o) { return o.mode_; }

  // The object's groups (its own or the drawing's).
  static const db::Groups& body(const AcDbObject& o);
  // Writable groups: the object must be transient or open for write.
  static Acad::ErrorStatus writableBody(const AcDbObject& o, db::Groups*& body);
};

// The drawing an object belongs to, or the working one for a transient object.
// The drawing the toolkit works on now: the current host's, through its application services.
db::Database& workingDrawing();
db::Database& databaseFor(const AcDbObject& o);
AcDbObjectId makeId(db::Database& db, db::ObjectId id);
inline db::ObjectId dbId(const AcDbObjectId& id) { return db::ObjectId{id.asOldId()}; }

// Typed reads of a group, with the value used when the group is absent.
double realOf(const db::Groups& body, int code, double fallback);
int64_t intOf(const db::Groups& body, int code, int64_t fallback);
db::Point3 pointOf(const db::Groups& body, int code, db::Point3 fallback = {});
std::wstring textOf(const db::Groups& body, int code, const std::wstring& fallback = {});

// Sets a group of an object of the type: replaces the first group of the code, or adds it
// where the type's table puts it.
void putGroup(const std::wstring& type, db::Groups& body, int code, db::Value value);
// Sets a group when the object can be written; the status otherwise.
Acad::ErrorStatus setGroup(const AcDbObject& o, int code, db::Value value);

inline db::Point3 toPoint(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }
inline db::Point3 toPoint(const AcGeVector3d& v) { return {v.x, v.y, v.z}; }
inline AcGePoint3d toGePoint(const db::Point3& p) { return {p.x, p.y, p.z}; }
inline AcGeVector3d toGeVector(const db::Point3& p) { return {p.x, p.y, p.z}; }

// A copy of a text in host memory (acdbFree).
ACHAR* hostString(const std::wstring& text);

}  // namespace zyn::objects

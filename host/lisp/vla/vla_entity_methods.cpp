// Methods that make new entities from an existing one or measure it against another:
// Explode, Offset, IntersectWith, and a block reference's GetAttributes.
#include <cmath>

#include "db/geometry.h"
#include "editor/commands/explode_parts.h"
#include "editor/commands/offset_curves.h"
#include "editor/editor.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_methods.h"
#include "lisp/vla/vla_variant.h"
#include "platform/utf8.h"

namespace zyn::lisp::vla {

namespace {

db::Object& entityOf(Interp& interp, const VlaObject& o) {
  db::Object* entity = interp.editor.database().get(idOfEname(o.ename));
  if (!entity || entity->isErased()) raise(L"Automation Error. Object was erased");
  return *entity;
}

// The objects as the method gives them: a list through vlax-invoke, a variant array otherwise.
Value objectsResult(const std::vector<Value>& objects, bool plain) {
  if (!plain) return objectsVariant(objects);
  ListBuilder b;
  for (const Value& o : objects) b.add(o);
  return b.take();
}

// Explode: the parts as new entities; the entity itself stays, as the object model's does.
Value explodeMethod(Interp& interp, const VlaObject& o, bool plain) {
  db::Database& db = interp.editor.database();
  std::vector<db::ObjectId> made;
  bool lostWidths = false;
  std::string why;
  if (!editor::explodeEntity(db, entityOf(interp, o), made, lostWidths, &why))
    raise(L"Automation Error. " + fromUtf8(why));
  std::vector<Value> objects;
  for (db::ObjectId id : made) objects.push_back(entityObject(interp, enameOf(id)));
  return objectsResult(objects, plain);
}

// Offset(Distance): the copy at the signed distance, in an array of one.
Value offsetMethod(Interp& interp, const VlaObject& o, std::span<const Value> rest, bool plain) {
  if (rest.empty()) raiseTooFew();
  if (rest.size() > 1) raiseTooMany();
  Value distance = plainValue(rest[0]);
  if (!distance.isNumber()) raiseBadType(messages::kNumberp, rest[0]);
  db::Database& db = interp.editor.database();
  std::optional<db::Groups> data = db::entget(db, entityOf(interp, o).id());
  std::string why = "the object is gone";
  std::optional<db::Groups> copy = data ? editor::offsetByDistance(*data, distance.asNumber(), &why) : std::nullopt;
  if (!copy) raise(L"Automation Error. Invalid offset: " + fromUtf8(why));
  db::EntityResult made = db::entmake(db, *copy);
  if (!made.ok()) raise(L"Automation Error. Invalid offset");
  return objectsResult({entityObject(interp, enameOf(made.id))}, plain);
}

// IntersectWith(IntersectObject, ExtendOption): x y z of each point where the two meet.
Value intersectWithMethod(Interp& interp, const VlaObject& o, std::span<const Value> rest, bool plain) {
  if (rest.size() < 2) raiseTooFew();
  if (rest.size() > 2) raiseTooMany();
  VlaObject* other = vlaObject(rest[0]);
  if (!other || other->released) raiseBadType(L"VLA-OBJECT", rest[0]);
  if (other->kind != Kind::Entity || !isDrawable(*other)) raise(L"Automation Error. Invalid argument");
  Value option = plainValue(rest[1]);
  // acExtendNone 0, acExtendThisEntity 1, acExtendOtherEntity 2, acExtendBoth 3.
  if (option.type() != Type::Int || option.asInt() < 0 || option.asInt() > 3) raiseBadType(messages::kFixnump, rest[1]);
  static constexpr db::Extend kExtends[] = {db::Extend::None, db::Extend::This, db::Extend::Other, db::Extend::Both};
  db::Database& db = interp.editor.database();
  std::vector<db::Point3> points =
      db::intersectEntities(db, entityOf(interp, o), entityOf(interp, *other), kExtends[option.asInt()]);
  ListBuilder xyz;
  for (const db::Point3& p : points) {
    xyz.add(Value::real(p.x));
    xyz.add(Value::real(p.y));
    xyz.add(Value::real(p.z));
  }
  Value flat = xyz.take();
  return plain ? flat : doublesVariant(flat);
}

// GetAttributes: the attribute references that follow the block reference.
Value getAttributesMethod(Interp& interp, const VlaObject& o, bool plain) {
  std::vector<Value> attributes;
  Value data = liveData(interp, o);
  Value follows = groupOf(data, 66);
  if (follows.type() == Type::Int && follows.asInt() == 1) {
    for (Value e = callNamed(interp, L"entnext", {o.ename}); !e.isNil(); e = callNamed(interp, L"entnext", {e})) {
      Value type = groupOf(callNamed(interp, L"entget", {e}), 0);
      if (type.type() != Type::Str || type.as<String>()->text != L"ATTRIB") break;
      attributes.push_back(entityObject(interp, e));
    }
  }
  return objectsResult(attributes, plain);
}

}  // namespace

bool isCurveMethod(const std::wstring& name) {
  return name == L"EXPLODE" || name == L"OFFSET" || name == L"INTERSECTWITH" || name == L"GETATTRIBUTES";
}

std::optional<Value> curveMethod(Interp& interp, const VlaObject& o, const std::wstring& name,
                                 std::span<const Value> rest, bool plain) {
  if (name == L"EXPLODE") return explodeMethod(interp, o, plain);
  if (name == L"OFFSET") return offsetMethod(interp, o, rest, plain);
  if (name == L"INTERSECTWITH") return intersectWithMethod(interp, o, rest, plain);
  if (name == L"GETATTRIBUTES" && o.entityType == L"INSERT") return getAttributesMethod(interp, o, plain);
  return std::nullopt;
}

}  // namespace zyn::lisp::vla

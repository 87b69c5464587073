// The properties of entities by their object-model names, as getpropertyvalue,
// setpropertyvalue, ispropertyreadonly and dumpallproperties read and write them. Each maps onto
// the entity's groups as entget gives them; angles are in radians, points are (x y z).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lisp/value.h"

namespace zyn::lisp {

struct EntityProperty {
  const wchar_t* name;
  const wchar_t* type;  // the value's type as dumpallproperties names it
  bool readOnly;
  // The value, from the entity's list; nil when the entity does not have it.
  Value (*get)(const Value& data, const EntityProperty& p);
  // The entity list with the value set, or nil for a value of the wrong kind; null when read-only.
  Value (*set)(const Value& data, const Value& value, const EntityProperty& p);
  int code;          // the group the property lives in, for the plain ones
  double fallback;   // the value of a number group the entity omits
};

// The class name of an entity type ("AcDbLine"), or empty for a type without properties here.
std::wstring propertyClassOf(const std::wstring& entityType);
// The properties an entity of the type has, in alphabetical order.
std::vector<const EntityProperty*> propertiesOf(const std::wstring& entityType);
// The property of that name (any case), or null.
const EntityProperty* findProperty(const std::wstring& entityType, const std::wstring& name);

}  // namespace zyn::lisp

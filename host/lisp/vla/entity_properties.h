// Properties of the entities beyond the plain one-group ones: multiline text, old-style
// polylines, ellipses, splines, hatches, block references and their attributes, as the
// object model's interfaces (IAcadMText, IAcadPolyline, IAcadEllipse ...) name them.
#pragma once

#include <optional>
#include <string>

#include "lisp/vla/vla_object.h"

namespace zyn::lisp::vla {

// The property's value as vlax-get gives it (points as lists, Booleans as -1 and 0), or
// nothing when the object's type has no such property here.
std::optional<Value> typeProperty(Interp& interp, const VlaObject& o, const Value& data, const std::wstring& name);
// Sets the property; false when the object's type has no such property here.
bool putTypeProperty(Interp& interp, const VlaObject& o, const Value& data, const std::wstring& name,
                     const Value& value);
// Properties whose values are Booleans (:vlax-true and :vlax-false through the ActiveX forms).
bool isBooleanProperty(const std::wstring& name);
// Properties computed from others that cannot be set.
bool isReadOnlyProperty(const std::wstring& name);

// Shared with the other property code: group edits through entmod.
void putGroup(Interp& interp, const Value& data, int code, const Value& value);
double coordinate(const Value& point, int axis);
Value point3(const Value& point);
bool isTrue(const Value& v);

}  // namespace zyn::lisp::vla

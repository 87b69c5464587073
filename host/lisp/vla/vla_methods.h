// The methods that change the drawing: an entity's Move, Copy, Rotate, ScaleEntity, Mirror and
// GetBoundingBox; a space's AddLine ... AddText; the document's undo marks.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "lisp/vla/vla_object.h"

namespace zyn::lisp::vla {

// The method's value, or nothing when the object has no method of that name.
// plain: output arguments get lists (vlax-invoke) rather than safe arrays.
std::optional<Value> geometryMethod(Interp& interp, const VlaObject& o, const std::wstring& name,
                                    std::span<const Value> rest, bool plain);
std::optional<Value> spaceMethod(Interp& interp, const VlaObject& o, const std::wstring& name,
                                 std::span<const Value> rest);
std::optional<Value> undoMethod(Interp& interp, const std::wstring& name, std::span<const Value> rest);

// Explode, Offset, IntersectWith and (block references) GetAttributes.
std::optional<Value> curveMethod(Interp& interp, const VlaObject& o, const std::wstring& name,
                                 std::span<const Value> rest, bool plain);

bool isGeometryMethod(const std::wstring& name);
bool isCurveMethod(const std::wstring& name);
bool isSpaceMethod(const std::wstring& name);

}  // namespace zyn::lisp::vla

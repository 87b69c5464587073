// AcCmColor objects: a colour by layer, by block, by index or by red, green and blue, as an
// entity's TrueColor gives it and takes it back.
#pragma once

#include <span>
#include <string>

#include "lisp/vla/vla_object.h"

namespace zyn::lisp::vla {

// ColorIndex, ColorMethod, Red, Green, Blue, EntityColor, ColorName, BookName.
Value colorProperty(const VlaObject& color, const std::wstring& name);
void putColorProperty(VlaObject& color, const std::wstring& name, const Value& value);
// SetRGB(Red, Green, Blue).
Value colorMethod(VlaObject& color, const std::wstring& name, std::span<const Value> rest);

// A new colour object with the entity's colour (its 420 group, else its 62 group).
Value trueColorOf(const Value& data);
// Gives the entity the colour of a colour object.
void putTrueColor(Interp& interp, const Value& data, const Value& color);

// GetInterfaceObject("AutoCAD.AcCmColor.NN"): a new colour object.
Value interfaceObject(Interp& interp, const Value& progId);

}  // namespace zyn::lisp::vla

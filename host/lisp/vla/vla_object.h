// ActiveX objects as LISP values: the application, the document, its collections, and the
// entities and table records of the drawing, each reached through its entity name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lisp/builtin.h"

namespace zyn::lisp::vla {

enum class Kind {
  Application,
  Document,
  ModelSpace,
  PaperSpace,
  Layers,
  Blocks,
  TextStyles,
  Linetypes,
  DimStyles,
  Layouts,
  Dictionaries,
  Color,   // an AcCmColor: a colour of its own, not tied to an entity
  Entity,  // an entity, a table record or a dictionary object, named by ename
};

// The colour methods of AcCmColor (acColorMethodByLayer ... acColorMethodByACI).
enum ColorMethod : int { kByLayer = 192, kByBlock = 193, kByRgb = 194, kByAci = 195 };

struct VlaObject : OpaqueObject {
  VlaObject(Kind k, Value e = Value()) : kind(k), ename(std::move(e)) {}
  std::wstring printed() const override;
  const wchar_t* typeName() const override { return L"VLA-OBJECT"; }
  Kind kind;
  Value ename;             // for Kind::Entity
  std::wstring entityType;  // group 0 when the object was made (for the interface name)
  bool released = false;
  // Kind::Color: the method, the index (for ByACI) and the red, green and blue parts.
  int colorMethod = kByLayer;
  int colorIndex = 256;
  int rgb[3] = {0, 0, 0};
};

// The object a value holds, or null.
VlaObject* vlaObject(const Value& v);
// Argument i as a live object: "bad argument type: VLA-OBJECT" otherwise.
VlaObject& objectArg(const Args& args, size_t i);

// The document's object of a kind (the same one each time), or a new colour object.
Value makeObject(Interp& interp, Kind kind);
// The object of an entity or other named object: the same one each time for the same entity.
Value entityObject(Interp& interp, const Value& ename);
// An entity's or object's name from its object id.
Value enameFromId(Interp& interp, uint64_t id);
// Whether the object is a graphical entity (not a table record, a layout or a dictionary).
bool isDrawable(const VlaObject& o);

// Calls a LISP function by name (entget, entmod, tblnext ...).
Value callNamed(Interp& interp, const wchar_t* name, std::vector<Value> args);
// The value of group code in an entity list, or nil.
Value groupOf(const Value& data, int code);
// The entity's data, or "Automation Error. Object was erased" when it is gone.
Value liveData(Interp& interp, const VlaObject& object);

// The members of a collection (or of a space, a block or a dictionary object), in order.
std::vector<Value> collectionMembers(Interp& interp, const VlaObject& collection);
// A member by its 0-based index or its name: "Automation Error. Key not found" otherwise.
Value collectionItem(Interp& interp, const VlaObject& collection, const Value& key);
// The collection's Add(Name) for layers and dictionaries; nothing for another collection.
std::optional<Value> collectionAdd(Interp& interp, const VlaObject& collection, const std::wstring& method,
                                   std::span<const Value> rest);

// Property and method names, as AutoCAD's object model spells them, in upper case.
std::wstring upperName(const Value& nameArg);

[[noreturn]] void raiseUnknownName(const std::wstring& name);

}  // namespace zyn::lisp::vla

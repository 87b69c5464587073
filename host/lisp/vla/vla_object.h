// ActiveX objects as LISP values: the application, the document, its collections, and the
// entities and table records of the drawing, each reached through its entity name.
#pragma once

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
  Entity,  // an entity or a table record, named by ename
};

struct VlaObject : OpaqueObject {
  VlaObject(Kind k, Value e = Value()) : kind(k), ename(std::move(e)) {}
  std::wstring printed() const override;
  const wchar_t* typeName() const override { return L"VLA-OBJECT"; }
  Kind kind;
  Value ename;             // for Kind::Entity
  std::wstring entityType;  // group 0 when the object was made (for the interface name)
  bool released = false;
};

// The object a value holds, or null.
VlaObject* vlaObject(const Value& v);
// Argument i as a live object: "bad argument type: VLA-OBJECT" otherwise.
VlaObject& objectArg(const Args& args, size_t i);

Value makeObject(Kind kind);
Value entityObject(Interp& interp, const Value& ename);

// Calls a LISP function by name (entget, entmod, tblnext ...).
Value callNamed(Interp& interp, const wchar_t* name, std::vector<Value> args);
// The value of group code in an entity list, or nil.
Value groupOf(const Value& data, int code);
// The entity's data, or "Automation Error. Object was erased" when it is gone.
Value liveData(Interp& interp, const VlaObject& object);

// Property and method names, as AutoCAD's object model spells them, in upper case.
std::wstring upperName(const Value& nameArg);

[[noreturn]] void raiseUnknownName(const std::wstring& name);

}  // namespace zyn::lisp::vla

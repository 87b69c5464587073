// Variants and safe arrays, the values ActiveX properties and methods pass.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "lisp/builtin.h"

namespace zyn::lisp::vla {

// Variant type codes (the vlax-vb... constants).
enum VariantType : int {
  kVbEmpty = 0,
  kVbNull = 1,
  kVbInteger = 2,
  kVbLong = 3,
  kVbSingle = 4,
  kVbDouble = 5,
  kVbString = 8,
  kVbObject = 9,
  kVbBoolean = 11,
  kVbVariant = 12,
  kVbArray = 8192,
};

struct SafeArray : OpaqueObject {
  SafeArray(int t, std::vector<std::pair<int, int>> b);
  std::wstring printed() const override { return L"#<safearray...>"; }
  const wchar_t* typeName() const override { return L"SAFEARRAY"; }
  int elementType;
  std::vector<std::pair<int, int>> bounds;  // lower and upper bound of each dimension
  std::vector<Value> elements;              // row by row
};

struct Variant : OpaqueObject {
  Variant(int t, Value v) : vt(t), value(std::move(v)) {}
  std::wstring printed() const override;
  const wchar_t* typeName() const override { return L"VARIANT"; }
  int vt;
  Value value;  // a safe array when vt has kVbArray
};

SafeArray* safeArrayOf(const Value& v);
Variant* variantOf(const Value& v);

// A variant holding a safe array of doubles (a point, or a polyline's coordinates).
Value doublesVariant(const Value& reals);
// A variant holding a safe array of objects (what Explode and Offset give).
Value objectsVariant(const std::vector<Value>& objects);
// What a variant or safe array holds as plain LISP: numbers, strings, lists.
Value plainValue(const Value& v);

}  // namespace zyn::lisp::vla

// A DXF group: a group code and its value, the unit of every object's data in the database.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "db/text.h"

namespace zyn::db {

struct Point3 {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Point3&, const Point3&) = default;
};

// A reference to another object by its handle (pointer groups 330-369, 390-399, 480-481).
struct HandleRef {
  uint64_t handle = 0;
  friend bool operator==(const HandleRef&, const HandleRef&) = default;
};

// What the group code says its value is, as the database keeps it: the table of
// core/group_codes.h, with binary chunks held as hexadecimal text and object references as
// handles.
enum class GroupKind {
  String,    // text (also 310-319/1004 binary chunks as hex text)
  Real,
  Int16,
  Int32,
  Int64,
  Bool,      // 290-299, kept as an integer 0/1
  Point,     // 10-18, 110-112, 210-219, 1010-1013: x with its y (+10 in a file) and z (+20)
  Handle,    // a reference to another object
  OwnHandle, // 5 and 105: the object's own handle
  Invalid,
};

GroupKind groupKind(int code);
// Codes whose point has a z in files and in entget (false: 2D points such as LWPOLYLINE vertices
// are decided per type, so this only says whether a z code exists at all).
bool isPointCode(int code);

// Text is held as a shared immutable string: a drawing repeats the same layer names and
// subclass markers in most of its objects.
using Value = std::variant<std::monostate, Text, double, int32_t, int64_t, Point3, HandleRef>;

// The text of a value, or null when it holds another kind.
inline const std::wstring* textOf(const Value& value) {
  const Text* t = std::get_if<Text>(&value);
  return t ? &t->str() : nullptr;
}

struct Group {
  // The value first: code and is2d sit in the room its kind index leaves, so that a group takes
  // 32 bytes (a drawing's bodies are most of its memory).
  [[no_unique_address]] Value value;
  bool is2d = false;  // a point written and listed without z
  int code = 0;

  Group() = default;
  Group(int c, Value v, bool twoD = false) : value(std::move(v)), is2d(twoD), code(c) {}

  const std::wstring* str() const { return textOf(value); }
  const Point3* point() const { return std::get_if<Point3>(&value); }
  double real() const;     // a Real, or an integer as a real; 0 otherwise
  int64_t integer() const; // an integer kind, or a real truncated; 0 otherwise
  uint64_t handle() const; // a HandleRef's handle; 0 otherwise
  friend bool operator==(const Group&, const Group&) = default;
};

static_assert(sizeof(Value) == 32 && sizeof(Point3) == 24);

using Groups = std::vector<Group>;

// The first group with this code, or null.
const Group* findGroup(const Groups& groups, int code);
Group* findGroup(Groups& groups, int code);

// Does the value fit the kind the code asks for (after the usual widening of integers to reals)?
bool valueFitsCode(int code, const Value& value);
// Converts an integer given for a real code and the like; false when it cannot.
bool coerceToCode(int code, Value& value);

}  // namespace zyn::db

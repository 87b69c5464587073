// Short names for the fields of the group-code tables.
#pragma once

#include "db/type_spec.h"

namespace zyn::db::fields {

constexpr Point3 kZAxis{0, 0, 1};

inline FieldSpec marker(const wchar_t* name) { return FieldSpec{100, kMarker, 0, name, {}, nullptr, Text(name)}; }
// A subclass marker whose class name follows from the given groups (TypeSpec::dynamicMarker).
inline FieldSpec dynamicMarker() { return FieldSpec{100, kMarker, 0, nullptr, {}}; }
inline FieldSpec req(int code, const wchar_t* name = nullptr) { return FieldSpec{code, kRequired, 0, nullptr, {}, name}; }
inline FieldSpec opt(int code, const wchar_t* name = nullptr) { return FieldSpec{code, kOptional, 0, nullptr, {}, name}; }
inline FieldSpec num(int code, double value, const wchar_t* name = nullptr) {
  return FieldSpec{code, kAlways, value, nullptr, {}, name};
}
inline FieldSpec text(int code, const wchar_t* value, const wchar_t* name = nullptr) {
  return FieldSpec{code, kAlways, 0, value, {}, name, Text(value)};
}
inline FieldSpec point(int code, Point3 value = {}, const wchar_t* name = nullptr) {
  return FieldSpec{code, kAlways, 0, nullptr, value, name};
}
inline FieldSpec flatReq(int code, const wchar_t* name = nullptr) {
  return FieldSpec{code, kRequired | kFlat, 0, nullptr, {}, name};
}
inline FieldSpec samePoint(int code, const wchar_t* name = nullptr) {
  return FieldSpec{code, kSamePoint, 0, nullptr, {}, name};
}
// The extrusion direction: +Z when not given, and a null direction (0 0 0) stored as +Z.
inline FieldSpec extrusion() { return FieldSpec{210, kAlways | kDirection, 0, nullptr, kZAxis, L"extrusion"}; }

}  // namespace zyn::db::fields

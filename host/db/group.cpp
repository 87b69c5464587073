// The value kind of each DXF group code as the database keeps it, and small helpers on groups.
#include "db/group.h"

#include <array>

#include "core/group_codes.h"

namespace zyn::db {

namespace {

GroupKind kindOfCode(int code) {
  switch (groupCodeKind(code)) {
    case GroupCodeKind::String:
    case GroupCodeKind::Binary: return GroupKind::String;  // a binary chunk is kept as its hexadecimal text
    case GroupCodeKind::OwnHandle: return GroupKind::OwnHandle;
    case GroupCodeKind::Real: return GroupKind::Real;
    case GroupCodeKind::Int16: return GroupKind::Int16;
    case GroupCodeKind::Int32: return GroupKind::Int32;
    case GroupCodeKind::Int64: return GroupKind::Int64;
    case GroupCodeKind::Bool: return GroupKind::Bool;
    case GroupCodeKind::Point: return GroupKind::Point;
    case GroupCodeKind::ObjectName: return GroupKind::Handle;
    case GroupCodeKind::None: break;
  }
  return GroupKind::Invalid;
}

constexpr int kLowestCode = -5, kHighestCode = 1071;

}  // namespace

// Every group of a drawing asks this: the codes of a file's range are looked up in a table.
GroupKind groupKind(int code) {
  static const auto kinds = [] {
    std::array<GroupKind, kHighestCode - kLowestCode + 1> table{};
    for (int c = kLowestCode; c <= kHighestCode; ++c) table[size_t(c - kLowestCode)] = kindOfCode(c);
    return table;
  }();
  if (code < kLowestCode || code > kHighestCode) return kindOfCode(code);
  return kinds[size_t(code - kLowestCode)];
}

bool isPointCode(int code) { return groupKind(code) == GroupKind::Point; }

double Group::real() const {
  if (auto* d = std::get_if<double>(&value)) return *d;
  if (auto* i = std::get_if<int32_t>(&value)) return *i;
  if (auto* l = std::get_if<int64_t>(&value)) return double(*l);
  return 0;
}

int64_t Group::integer() const {
  if (auto* i = std::get_if<int32_t>(&value)) return *i;
  if (auto* l = std::get_if<int64_t>(&value)) return *l;
  if (auto* d = std::get_if<double>(&value)) return int64_t(*d);
  return 0;
}

uint64_t Group::handle() const {
  if (auto* h = std::get_if<HandleRef>(&value)) return h->handle;
  return 0;
}

const Group* findGroup(const Groups& groups, int code) {
  for (const Group& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

Group* findGroup(Groups& groups, int code) {
  for (Group& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

bool valueFitsCode(int code, const Value& value) {
  switch (groupKind(code)) {
    case GroupKind::String:
    case GroupKind::OwnHandle: return std::holds_alternative<Text>(value);
    case GroupKind::Real: return std::holds_alternative<double>(value);
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Bool: return std::holds_alternative<int32_t>(value);
    case GroupKind::Int64: return std::holds_alternative<int64_t>(value);
    case GroupKind::Point: return std::holds_alternative<Point3>(value);
    case GroupKind::Handle: return std::holds_alternative<HandleRef>(value);
    case GroupKind::Invalid: return false;
  }
  return false;
}

bool coerceToCode(int code, Value& value) {
  if (valueFitsCode(code, value)) {
    if (groupKind(code) == GroupKind::Int16) {
      int32_t v = std::get<int32_t>(value);
      return v >= -32768 && v <= 32767;
    }
    return true;
  }
  GroupKind kind = groupKind(code);
  if (kind == GroupKind::Real) {
    if (auto* i = std::get_if<int32_t>(&value)) { value = double(*i); return true; }
    if (auto* l = std::get_if<int64_t>(&value)) { value = double(*l); return true; }
  }
  if (kind == GroupKind::Int64) {
    if (auto* i = std::get_if<int32_t>(&value)) { value = int64_t(*i); return true; }
  }
  if (kind == GroupKind::Int32) {
    if (auto* l = std::get_if<int64_t>(&value)) {
      if (*l < INT32_MIN || *l > INT32_MAX) return false;
      value = int32_t(*l);
      return true;
    }
  }
  return false;
}

}  // namespace zyn::db

// The value kind of each DXF group code, and small helpers on groups.
#include "db/group.h"

namespace zyn::db {

GroupKind groupKind(int code) {
  if (code == 5 || code == 105) return GroupKind::OwnHandle;
  if (code == -1 || code == -2) return GroupKind::Handle;  // entity names in entget lists
  if (code >= 0 && code <= 9) return GroupKind::String;
  if ((code >= 10 && code <= 18) || code == 210 || (code >= 110 && code <= 112) ||
      (code >= 1010 && code <= 1013))
    return GroupKind::Point;
  if (code >= 19 && code <= 59) return GroupKind::Real;  // 20-37 only occur as y/z in files
  if (code >= 60 && code <= 79) return GroupKind::Int16;
  if (code >= 90 && code <= 99) return GroupKind::Int32;
  if (code == 100 || code == 101 || code == 102) return GroupKind::String;
  if (code >= 113 && code <= 149) return GroupKind::Real;
  if (code >= 160 && code <= 169) return GroupKind::Int64;
  if (code >= 170 && code <= 179) return GroupKind::Int16;
  if (code >= 211 && code <= 239) return GroupKind::Real;
  if (code >= 270 && code <= 289) return GroupKind::Int16;
  if (code >= 290 && code <= 299) return GroupKind::Bool;
  // 310-319 are binary chunks kept as their hexadecimal text; 320-329 handles taken as text.
  if (code >= 300 && code <= 329) return GroupKind::String;
  if (code >= 330 && code <= 369) return GroupKind::Handle;
  if (code >= 370 && code <= 389) return GroupKind::Int16;
  if (code >= 390 && code <= 399) return GroupKind::Handle;
  if (code >= 400 && code <= 409) return GroupKind::Int16;
  if (code >= 410 && code <= 419) return GroupKind::String;
  if (code >= 420 && code <= 429) return GroupKind::Int32;
  if (code >= 430 && code <= 439) return GroupKind::String;
  if (code >= 440 && code <= 459) return GroupKind::Int32;
  if (code >= 460 && code <= 469) return GroupKind::Real;
  if (code >= 470 && code <= 479) return GroupKind::String;
  if (code >= 480 && code <= 481) return GroupKind::Handle;
  if (code == 999) return GroupKind::String;
  // 1005 is a handle kept as its hexadecimal text, as xdata shows it.
  if (code >= 1000 && code <= 1009) return GroupKind::String;
  if (code >= 1014 && code <= 1059) return GroupKind::Real;
  if (code >= 1060 && code <= 1070) return GroupKind::Int16;
  if (code == 1071) return GroupKind::Int32;
  return GroupKind::Invalid;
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
    case GroupKind::OwnHandle: return std::holds_alternative<std::wstring>(value);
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

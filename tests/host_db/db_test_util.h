// Small helpers for building group lists in the database tests.
#pragma once

#include <string>

#include "db/database.h"
#include "db/entity_data.h"

namespace zyn::db::test {

inline Group str(int code, const std::wstring& s) { return Group(code, s); }
inline Group pt(int code, double x, double y, double z = 0) { return Group(code, Point3{x, y, z}); }
inline Group pt2(int code, double x, double y) { return Group(code, Point3{x, y, 0}, true); }
inline Group real(int code, double v) { return Group(code, v); }
inline Group i16(int code, int v) { return Group(code, int32_t(v)); }
inline Group ref(int code, const Object* o) { return Group(code, HandleRef{o ? o->handle() : 0}); }

// Makes an entity and returns it (null when entmake refused).
inline Object* make(Database& db, const Groups& list) {
  EntityResult r = entmake(db, list);
  return r.outcome == EntityResult::Made ? db.get(r.id) : nullptr;
}

}  // namespace zyn::db::test

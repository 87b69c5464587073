// Short makers of the groups the DXF tests build their drawings from, and entmake that fails the
// test when the entity is refused.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "db/database.h"
#include "db/entity_data.h"

namespace zyn::io::group_builders {

inline db::Group str(int code, const std::wstring& s) { return db::Group(code, s); }
inline db::Group pt(int code, double x, double y, double z = 0) { return db::Group(code, db::Point3{x, y, z}); }
inline db::Group pt2(int code, double x, double y) { return db::Group(code, db::Point3{x, y, 0}, true); }
inline db::Group real(int code, double v) { return db::Group(code, v); }
inline db::Group i16(int code, int v) { return db::Group(code, int32_t(v)); }

inline void made(db::Database& d, const db::Groups& list) {
  db::EntityResult r = db::entmake(d, list);
  ASSERT_TRUE(r.ok()) << std::string(r.message.begin(), r.message.end());
}

}  // namespace zyn::io::group_builders

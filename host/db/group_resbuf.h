// Group lists as result-buffer chains (restype = group code) and back.
#pragma once

#include <optional>

#include "adsdef.h"
#include "db/database.h"

namespace zyn::db {

// A chain in host memory; object references become entity names of the database.
resbuf* groupsToResbufs(const Database& db, const Groups& groups);
// The groups of a chain; nothing when a node's value does not fit its code (index in *bad).
std::optional<Groups> resbufsToGroups(const Database& db, const resbuf* chain, int* bad = nullptr);

}  // namespace zyn::db

// Entity names as the host hands them out: an ads_name holds the object's id in its first word.
#pragma once

#include "adsdef.h"
#include "db/database.h"

namespace zyn::db {

inline ObjectId idFromName(const ads_name name) { return ObjectId{uint64_t(name[0])}; }
inline void nameFromId(ObjectId id, ads_name name) {
  name[0] = int64_t(id.value);
  name[1] = 0;
}

}  // namespace zyn::db

// What a database holds, as entget lists, for comparing a drawing before and after a file.
#pragma once

#include <vector>

#include "db/database.h"
#include "db/entity_data.h"

namespace zyn::iotest {

// Every entity of the walk, every table record, every block's contents and its BLOCK entity,
// with all their xdata. Erased objects have no data, and a saved file does not hold them.
std::vector<db::Groups> everything(const db::Database& d);

}  // namespace zyn::iotest

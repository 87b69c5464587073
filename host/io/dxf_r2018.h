// What an R2018 (AC1032) file holds beyond an R2000 one: the header variables added since, the
// instance count of each class, the block record's units and flags, the layout's shade-plot
// settings. A drawing made here or read from an R2000 file lacks them; they are written with
// the values a new drawing has.
#pragma once

#include <string_view>
#include <vector>

#include "db/group.h"

namespace zyn::io {

// The header variables of R2004 to R2018 with a new drawing's values, each as its name and
// groups, in the order a file lists them.
struct HeaderVariable {
  std::wstring_view name;
  db::Groups groups;
};
const std::vector<HeaderVariable>& r2018HeaderDefaults();

// $ACADMAINTVER is a 16-bit integer (70) before R2018 and a 32-bit one (90) from R2018 on.
db::Groups maintenanceVersionFor(bool r2018, const db::Groups& groups);

// A class as R2018 lists it: its instance count (91) after its proxy flags (90).
db::Groups r2018Class(const db::Groups& klass);

// Whether the type's records get groups of their own in R2018 (BLOCK_RECORD, LAYOUT).
bool completedInR2018(std::wstring_view type);
// The body with the groups R2018 has that it lacks: a block record's insertion units (70),
// explodability (280) and scalability (281); a layout's shade-plot mode (76), resolution (77)
// and dots per inch (78), after its plot flags' last group (75).
void completeForR2018(std::wstring_view type, db::Groups& body);

}  // namespace zyn::io

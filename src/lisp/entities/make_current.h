// The current entity as other families set it: picking makes the entity it chose current, and
// the walking and entity-data functions go on from there.
#pragma once

#include "adsdef.h"

namespace zyn::entities {

// Makes the entity the current entity of the selection-set store; its loaded data is left as it
// is.
void makeCurrentEntity(const ads_name entity);

}  // namespace zyn::entities

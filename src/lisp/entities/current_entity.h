// The module's store of selection-set slots and the current entity with its loaded data.
#pragma once

#include <cstdint>

#include "adsdef.h"

namespace zyn::entities {

constexpr int kSlotCount = 10;

struct EntityStore {
  ads_name slots[kSlotCount] = {};
  std::int32_t walk[kSlotCount] = {};  // index of the next member to visit
  ads_name pickSet = {};               // filled by pickss without a slot
  ads_name current = {};               // the current entity
  resbuf* data = nullptr;              // its entity data, owned here
  resbuf* cursor = nullptr;            // a node of data, moved by soclw
  bool inUcs = false;                  // points and angles given and taken in the UCS
};

EntityStore& store();

// Releases the loaded data and loads it anew from the current entity (with the xdata of the
// applications named by apps, when apps is not null). Returns the data, null when the entity
// gives none.
resbuf* loadCurrentData(const resbuf* apps = nullptr);

// The first node of a chain with the group code, or null.
resbuf* findGroup(resbuf* chain, int code);

// A point of group code of the current entity converted into the UCS, and back.
void pointToUcs(int code, const ads_point in, ads_point out);
void pointFromUcs(int code, const ads_point in, ads_point out);

// An angle of the current entity's data as seen in the UCS, and an angle of the UCS as the data
// keeps it.
double angleToUcs(double stored);
double angleFromUcs(double given);

}  // namespace zyn::entities

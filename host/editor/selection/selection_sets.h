// Selection sets: named sets of entities, kept in the order their members were added, alive
// until freed. Each set has a number; its ads_name is (number, 0).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "adsdef.h"
#include "db/object.h"

namespace zyn::editor {

class Editor;

struct SelectionSet {
  std::vector<db::ObjectId> members;
  std::unordered_set<uint64_t> index;  // the members' ids, for membership tests
  uint64_t checkedAt = 0;              // the undo log's change count when erased ones were dropped

  bool contains(db::ObjectId id) const { return index.count(id.value) != 0; }
  void add(db::ObjectId id) {
    if (index.insert(id.value).second) members.push_back(id);
  }
  bool remove(db::ObjectId id);
};

class SelectionSets {
 public:
  // A new empty set, and its number.
  int64_t create();
  SelectionSet* find(int64_t number);
  bool free(int64_t number);
  // A new set holding these entities.
  int64_t createFrom(const std::vector<db::ObjectId>& ids);
  size_t liveCount() const { return sets_.size(); }
  void clear() { sets_.clear(); }

  // The set a command selected last: what "Previous" selects.
  std::vector<db::ObjectId> previous;

 private:
  std::map<int64_t, SelectionSet> sets_;
  int64_t next_ = 1;
};

// The ADS calls on the editor's sets, answering as acedSSAdd, acedSSDel, acedSSMemb,
// acedSSLength, acedSSName and acedSSFree do.
int ssAdd(Editor& editor, const ads_name ent, const ads_name ss, ads_name result);
int ssDel(Editor& editor, const ads_name ent, const ads_name ss);
int ssMemb(Editor& editor, const ads_name ent, const ads_name ss);
int ssLength(Editor& editor, const ads_name ss, int32_t* len);
int ssName(Editor& editor, const ads_name ss, int32_t index, ads_name entres);
int ssFree(Editor& editor, const ads_name ss);

}  // namespace zyn::editor

// Selection sets: named sets of entities, kept in the order their members were added, alive
// until freed. Each set has a number; its ads_name is (number, 0).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include <unordered_map>

#include "adsdef.h"
#include "db/object.h"
#include "db/vector3.h"

namespace zyn::editor {

class Editor;

// How a member came into its set, numbered as ssnamex reports the selection method.
enum class SelectedBy : int { NotSpecific = 0, Pick = 1, Window = 2, Crossing = 3, Fence = 4 };

struct Selected {
  SelectedBy by = SelectedBy::NotSpecific;
  db::Point3 pick{0, 0, 0};  // the pick point in the WCS, for Pick
  int polygon = 0;           // for Window and Crossing: the outline's number, 1 for the first
  std::vector<db::Point3> crossings;  // for Fence: where the fence crosses the entity, in the WCS
};

// The outlines a set's windows and polygons were drawn with, in the WCS; a window is its four
// corners from the first one round.
using SelectionOutline = std::vector<db::Point3>;

// Entities chosen by one or more selection methods, in the order chosen; adding one already
// chosen keeps its first place and how it was chosen first. Each chosen id maps to the number of
// its way in ways, whose first is "in no specific way": a window's thousands of members share
// one entry.
struct Choice {
  std::vector<db::ObjectId> ids;
  std::unordered_map<uint64_t, uint32_t> index;
  std::vector<Selected> ways{Selected{}};
  std::vector<SelectionOutline> outlines;

  // Adds (or with removing, takes out) the entities; the number changed.
  size_t add(const std::vector<db::ObjectId>& more, const Selected& way, bool removing = false);
  // A new outline and the number its members refer to it by.
  int addOutline(SelectionOutline outline);
};

struct SelectionSet {
  std::vector<db::ObjectId> members;
  // The members' ids, each with the number of its way in ways: how the members chosen
  // graphically were chosen; the first way, "in no specific way", is for the others (ssadd, the
  // X, L and P modes).
  std::unordered_map<uint64_t, uint32_t> index;
  std::vector<Selected> ways{Selected{}};
  uint64_t checkedAt = 0;  // the undo log's change count when erased ones were dropped
  std::vector<SelectionOutline> outlines;

  bool contains(db::ObjectId id) const { return index.count(id.value) != 0; }
  void add(db::ObjectId id) {
    if (index.emplace(id.value, 0).second) members.push_back(id);
  }
  bool remove(db::ObjectId id);
  Selected howSelected(db::ObjectId id) const {
    auto it = index.find(id.value);
    return it == index.end() ? Selected{} : ways[it->second];
  }
};

class SelectionSets {
 public:
  // A new empty set, and its number.
  int64_t create();
  SelectionSet* find(int64_t number);
  bool free(int64_t number);
  // A new set holding these entities.
  int64_t createFrom(const std::vector<db::ObjectId>& ids);
  // A new set of the chosen entities, keeping how each was chosen.
  int64_t createFrom(Choice&& choice);
  size_t liveCount() const { return sets_.size(); }
  void clear() { sets_.clear(); }

  // The set a command selected last: what "Previous" selects.
  std::vector<db::ObjectId> previous;
  // The pickfirst set: what is selected and gripped (sssetfirst), and what ssget's "I" mode
  // selects; empty when nothing is.
  std::vector<db::ObjectId> pickfirst;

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

// Selection sets, and the ADS calls on an editor's sets.
#include "editor/selection/selection_sets.h"

#include <algorithm>

#include "acedss.h"
#include "db/entity_names.h"
#include "editor/editor.h"

namespace zyn::editor {

size_t Choice::add(const std::vector<db::ObjectId>& more, const Selected& way, bool removing) {
  size_t changed = 0;
  if (removing) {
    std::unordered_set<uint64_t> gone;
    for (db::ObjectId id : more)
      if (index.erase(id.value) != 0) gone.insert(id.value);
    if (!gone.empty()) std::erase_if(ids, [&](db::ObjectId id) { return gone.count(id.value) != 0; });
    return gone.size();
  }
  const uint32_t wayNumber = way.by == SelectedBy::NotSpecific ? 0 : uint32_t(ways.size());
  for (db::ObjectId id : more) {
    if (!index.emplace(id.value, wayNumber).second) continue;
    ids.push_back(id);
    ++changed;
  }
  if (changed > 0 && wayNumber != 0) ways.push_back(way);
  return changed;
}

int Choice::addOutline(SelectionOutline outline) {
  outlines.push_back(std::move(outline));
  return int(outlines.size());
}

bool SelectionSet::remove(db::ObjectId id) {
  if (index.erase(id.value) == 0) return false;
  members.erase(std::find(members.begin(), members.end(), id));
  return true;
}

int64_t SelectionSets::create() {
  const int64_t number = next_++;
  sets_.emplace(number, SelectionSet{});
  return number;
}

SelectionSet* SelectionSets::find(int64_t number) {
  auto it = sets_.find(number);
  return it == sets_.end() ? nullptr : &it->second;
}

bool SelectionSets::free(int64_t number) { return sets_.erase(number) != 0; }

int64_t SelectionSets::createFrom(const std::vector<db::ObjectId>& ids) {
  const int64_t number = create();
  SelectionSet& set = *find(number);
  set.members.reserve(ids.size());
  set.index.reserve(ids.size());
  for (db::ObjectId id : ids) set.add(id);
  return number;
}

int64_t SelectionSets::createFrom(Choice&& choice) {
  const int64_t number = create();
  SelectionSet& set = *find(number);
  set.members = std::move(choice.ids);
  set.index = std::move(choice.index);
  set.ways = std::move(choice.ways);
  set.outlines = std::move(choice.outlines);
  return number;
}

}  // namespace zyn::editor

namespace zyn::editor {

namespace {

// The set of a name, without the members erased since it was last looked at: the host drops
// erased entities from its sets.
SelectionSet* setOf(Editor& ed, const ads_name ss) {
  if (ss == nullptr || ss[1] != 0) return nullptr;
  SelectionSet* set = ed.sets().find(ss[0]);
  if (!set) return nullptr;
  db::Database& db = ed.database();
  const uint64_t now = ed.undo().changeCount();
  if (set->checkedAt != now) {
    std::vector<db::ObjectId> kept;
    for (db::ObjectId id : set->members) {
      const db::Object* o = db.get(id);
      if (o && !o->isErased()) kept.push_back(id);
      else set->index.erase(id.value);
    }
    set->members = std::move(kept);
    set->checkedAt = now;
  }
  return set;
}

// A main entity of the drawing that is not erased (a set holds no vertices or attributes).
bool selectable(Editor& ed, const ads_name ent) {
  if (ent == nullptr) return false;
  const db::Object* o = ed.database().get(db::idFromName(ent));
  return o && o->isEntity() && !o->isErased();
}

}  // namespace

int ssAdd(Editor& ed, const ads_name ent, const ads_name ss, ads_name result) {
  if (result == nullptr) return RTERROR;
  const bool noEntity = ent == nullptr || ads_name_nil(ent);
  if (!noEntity && !selectable(ed, ent)) return RTERROR;
  const bool noSet = ss == nullptr || ads_name_nil(ss);
  if (noSet) {
    const int64_t number = ed.sets().create();
    if (!noEntity) ed.sets().find(number)->add(db::idFromName(ent));
    result[0] = number;
    result[1] = 0;
    return RTNORM;
  }
  SelectionSet* set = setOf(ed, ss);
  if (!set) return RTERROR;
  if (!noEntity) set->add(db::idFromName(ent));
  result[0] = ss[0];
  result[1] = ss[1];
  return RTNORM;
}

int ssDel(Editor& ed, const ads_name ent, const ads_name ss) {
  SelectionSet* set = setOf(ed, ss);
  if (!set || ent == nullptr) return RTERROR;
  return set->remove(db::idFromName(ent)) ? RTNORM : RTERROR;
}

int ssMemb(Editor& ed, const ads_name ent, const ads_name ss) {
  SelectionSet* set = setOf(ed, ss);
  if (!set || ent == nullptr) return RTERROR;
  return set->contains(db::idFromName(ent)) ? RTNORM : RTERROR;
}

int ssLength(Editor& ed, const ads_name ss, int32_t* len) {
  SelectionSet* set = setOf(ed, ss);
  if (!set || len == nullptr) return RTERROR;
  *len = int32_t(set->members.size());
  return RTNORM;
}

int ssName(Editor& ed, const ads_name ss, int32_t index, ads_name entres) {
  SelectionSet* set = setOf(ed, ss);
  if (!set || entres == nullptr || index < 0 || size_t(index) >= set->members.size()) return RTERROR;
  db::nameFromId(set->members[size_t(index)], entres);
  return RTNORM;
}

int ssFree(Editor& ed, const ads_name ss) {
  if (ss == nullptr || ss[1] != 0) return RTERROR;
  return ed.sets().free(ss[0]) ? RTNORM : RTERROR;
}

}  // namespace zyn::editor

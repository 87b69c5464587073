// The spatial index of the entities of every layout (model space and each paper layout): each
// entity's extents (WCS, X and Y) in a grid of square cells, so that a window or a fence looks
// only at entities near it. It is kept
// current by hearing of every object the drawing makes or changes and every object undo puts
// back; the extents of what changed are worked out again at the next query.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/database.h"
#include "editor/selection/entity_curves.h"

namespace zyn::editor {

class Editor;

class SpatialIndex {
 public:
  // An object was made or is about to change: its extents are looked at again before the next
  // query.
  void touched(db::ObjectId id) { dirty_.insert(id.value); }

  // Brings the index up to date with the drawing (all of it again for another drawing).
  void sync(const db::Database& db);
  // The entities of the layout (its block record) whose extents meet the box (WCS, X and Y);
  // erased entities too, which the caller passes over. Each entity once.
  void query(const Rect& box, db::ObjectId layout, std::vector<db::ObjectId>& out) const;
  // Every entity of the layout in the index.
  void all(db::ObjectId layout, std::vector<db::ObjectId>& out) const;

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Rect box;
    int32_t ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    bool large = false;  // kept in the list of entities too large for cells
    uint64_t layout = 0;  // the block record of the entity's layout
  };
  void rebuild(const db::Database& db);
  void update(const db::Database& db, db::ObjectId id);
  void insert(uint64_t id, const Rect& box, uint64_t layout);
  void remove(uint64_t id);
  int32_t cell(double v) const;
  static uint64_t key(int32_t ix, int32_t iy) { return (uint64_t(uint32_t(ix)) << 32) | uint32_t(iy); }

  uint64_t serial_ = 0;  // the database's serial; 0 before the first build
  double cellSize_ = 1.0;
  std::unordered_map<uint64_t, Entry> entries_;
  // What a cell lists: the entity and its entry (entries of an unordered map stay where they
  // are while others come and go), so that a query does not look each one up again.
  struct CellItem {
    uint64_t id;
    const Entry* entry;
  };
  std::unordered_map<uint64_t, std::vector<CellItem>> cells_;
  std::unordered_set<uint64_t> large_;
  std::unordered_set<uint64_t> dirty_;
  bool blocksChanged_ = false;  // an entity of a block definition changed since the last sync
};

// The index of the editor's drawing, up to date; made and hooked to the undo log on first use.
SpatialIndex& spatialIndex(Editor& editor);

// The layout whose entities the editor chooses from: the paper space when the drawing shows
// its paper layout ($TILEMODE 0), else model space.
db::ObjectId selectionLayout(const db::Database& db);

}  // namespace zyn::editor

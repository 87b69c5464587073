// The spatial index of every layout: a grid of cells over the entities' extents.
#include "editor/selection/spatial_index.h"

#include <algorithm>
#include <cmath>

#include "db/geometry.h"
#include "editor/editor.h"

namespace zyn::editor {

namespace {

// An entity that spans more cells than this along an axis is kept in one list of its own, so
// that a long line costs one entry and not thousands.
constexpr int32_t kMaxSpan = 32;
// Coordinates beyond this are not put into cells (their cell numbers would not fit).
constexpr double kFar = 1e15;

// The main entity that an object stands for in the index: itself, or the polyline or insert
// that owns a vertex, attribute or end marker.
const db::Object* mainEntity(const db::Database& db, const db::Object* o) {
  for (int depth = 0; o && depth < 4; ++depth) {
    if (!o->isEntity()) return nullptr;
    if (db.isLayoutBlock(o->owner())) return o;
    const db::Object* owner = db.get(o->owner());
    if (!owner || !owner->isEntity()) return o;  // an entity of a block definition
    o = owner;
  }
  return nullptr;
}

bool extentsBox(const db::Database& db, const db::Object& o, Rect& box) {
  db::Extents e;
  if (!db::entityExtents(db, o, e)) return false;
  box = {e.min.x, e.min.y, e.max.x, e.max.y};
  return true;
}

}  // namespace

int32_t SpatialIndex::cell(double v) const {
  return int32_t(std::floor(std::clamp(v / cellSize_, -2e9, 2e9)));
}

void SpatialIndex::insert(uint64_t id, const Rect& box, uint64_t layout) {
  Entry e;
  e.box = box;
  e.layout = layout;
  const bool far = std::fabs(box.x0) > kFar || std::fabs(box.x1) > kFar || std::fabs(box.y0) > kFar ||
                   std::fabs(box.y1) > kFar || !std::isfinite(box.x0 + box.x1 + box.y0 + box.y1);
  if (!far) {
    e.ix0 = cell(box.x0), e.iy0 = cell(box.y0), e.ix1 = cell(box.x1), e.iy1 = cell(box.y1);
  }
  e.large = far || int64_t(e.ix1) - e.ix0 >= kMaxSpan || int64_t(e.iy1) - e.iy0 >= kMaxSpan;
  const Entry* entry = &entries_.insert_or_assign(id, e).first->second;
  if (e.large) {
    large_.insert(id);
  } else {
    for (int32_t ix = e.ix0; ix <= e.ix1; ++ix)
      for (int32_t iy = e.iy0; iy <= e.iy1; ++iy) cells_[key(ix, iy)].push_back({id, entry});
  }
}

void SpatialIndex::remove(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  const Entry& e = it->second;
  if (e.large) {
    large_.erase(id);
  } else {
    for (int32_t ix = e.ix0; ix <= e.ix1; ++ix)
      for (int32_t iy = e.iy0; iy <= e.iy1; ++iy) {
        auto c = cells_.find(key(ix, iy));
        if (c == cells_.end()) continue;
        std::vector<CellItem>& ids = c->second;
        auto at = std::find_if(ids.begin(), ids.end(), [id](const CellItem& item) { return item.id == id; });
        if (at != ids.end()) {
          *at = ids.back();
          ids.pop_back();
        }
        if (ids.empty()) cells_.erase(c);
      }
  }
  entries_.erase(it);
}

void SpatialIndex::update(const db::Database& db, db::ObjectId id) {
  const db::Object* o = mainEntity(db, db.get(id));
  if (!o) {
    remove(id.value);
    return;
  }
  if (!db.isLayoutBlock(o->owner())) {
    // A block's entity changed: the inserts of that block may have other extents now.
    blocksChanged_ = true;
    return;
  }
  remove(o->id().value);
  Rect box;
  // Erased entities stay in the index with their extents: undo may bring them back unchanged.
  if (extentsBox(db, *o, box)) insert(o->id().value, box, o->owner().value);
}

void SpatialIndex::rebuild(const db::Database& db) {
  entries_.clear();
  cells_.clear();
  large_.clear();
  dirty_.clear();
  serial_ = db.serial();
  struct Boxed {
    uint64_t id;
    Rect box;
    uint64_t layout;
  };
  std::vector<Boxed> boxes;
  const db::Object* records = db.get(db.table(db::TableKind::Block));
  for (db::ObjectId layout : records ? records->children() : std::vector<db::ObjectId>{}) {
    const db::Object* space = db.get(layout);
    if (!space || space->isErased() || !db.isLayoutBlock(layout)) continue;
    for (db::ObjectId id : space->children()) {
      const db::Object* o = db.get(id);
      Rect box;
      if (o && o->isEntity() && extentsBox(db, *o, box)) boxes.push_back({id.value, box, layout.value});
    }
  }
  // Cells about the size of a typical entity, and no finer than the drawing spread over as
  // many cells as it has entities.
  std::vector<double> sizes;
  Rect all{1e300, 1e300, -1e300, -1e300};
  for (const auto& [id, b, layout] : boxes) {
    sizes.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
    all.x0 = std::min(all.x0, b.x0), all.y0 = std::min(all.y0, b.y0);
    all.x1 = std::max(all.x1, b.x1), all.y1 = std::max(all.y1, b.y1);
  }
  double size = 1.0;
  if (!sizes.empty()) {
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    const double typical = sizes[sizes.size() / 2];
    const double spread = std::max(all.x1 - all.x0, all.y1 - all.y0) / std::sqrt(double(boxes.size()));
    size = std::max(typical, spread);
    if (!std::isfinite(size) || size <= 0) size = 1.0;
    size = std::min(size, kFar / 1e6);
  }
  cellSize_ = size;
  for (const auto& [id, b, layout] : boxes) insert(id, b, layout);
}

void SpatialIndex::sync(const db::Database& db) {
  // Many new entities since the last build (a drawing filled at once) get cells fitted to them.
  if (serial_ != db.serial() || dirty_.size() > entries_.size() + 64) {
    rebuild(db);
    return;
  }
  std::vector<uint64_t> later;
  blocksChanged_ = false;
  for (uint64_t id : dirty_) {
    update(db, db::ObjectId{id});
    // An object open for write may change further before it is closed.
    const db::Object* o = db.get(db::ObjectId{id});
    if (o && o->isOpenForWrite()) later.push_back(id);
  }
  dirty_.clear();
  if (blocksChanged_) rebuild(db);
  dirty_.insert(later.begin(), later.end());
}

void SpatialIndex::query(const Rect& box, db::ObjectId layout, std::vector<db::ObjectId>& out) const {
  out.reserve(out.size() + large_.size());
  for (uint64_t id : large_)
    if (const Entry& e = entries_.at(id); e.layout == layout.value && e.box.overlaps(box)) out.push_back(db::ObjectId{id});
  if (!std::isfinite(box.x0 + box.x1 + box.y0 + box.y1) || std::fabs(box.x0) > kFar || std::fabs(box.x1) > kFar ||
      std::fabs(box.y0) > kFar || std::fabs(box.y1) > kFar ||
      (double(cell(box.x1)) - cell(box.x0) + 1) * (double(cell(box.y1)) - cell(box.y0) + 1) > double(entries_.size())) {
    // A box over more cells than there are entities: looking at each entity is cheaper.
    for (const auto& [id, e] : entries_)
      if (!e.large && e.layout == layout.value && e.box.overlaps(box)) out.push_back(db::ObjectId{id});
    return;
  }
  const int32_t qx0 = cell(box.x0), qy0 = cell(box.y0), qx1 = cell(box.x1), qy1 = cell(box.y1);
  for (int32_t ix = qx0; ix <= qx1; ++ix)
    for (int32_t iy = qy0; iy <= qy1; ++iy) {
      auto c = cells_.find(key(ix, iy));
      if (c == cells_.end()) continue;
      for (const CellItem& item : c->second) {
        const Entry& e = *item.entry;
        // An entity in several cells is reported from the first cell that both boxes share.
        if (ix != std::max(qx0, e.ix0) || iy != std::max(qy0, e.iy0)) continue;
        if (e.layout == layout.value && e.box.overlaps(box)) out.push_back(db::ObjectId{item.id});
      }
    }
}

void SpatialIndex::all(db::ObjectId layout, std::vector<db::ObjectId>& out) const {
  for (const auto& [id, e] : entries_)
    if (e.layout == layout.value) out.push_back(db::ObjectId{id});
}

db::ObjectId selectionLayout(const db::Database& db) {
  const db::Groups* tilemode = db.headerVariable(L"$TILEMODE");
  const bool paper = tilemode && !tilemode->empty() && tilemode->front().integer() == 0;
  return paper && db.get(db.paperSpace()) ? db.paperSpace() : db.modelSpace();
}

namespace {

// The undo log's hook: it owns the index, so the index lives as long as the editor.
struct IndexHook {
  std::shared_ptr<SpatialIndex> index;
  void operator()(db::ObjectId id) const { index->touched(id); }
};

}  // namespace

SpatialIndex& spatialIndex(Editor& editor) {
  db::Database& db = editor.database();
  IndexHook* hook = editor.undo().touchedHook.target<IndexHook>();
  if (!hook) {
    editor.undo().touchedHook = IndexHook{std::make_shared<SpatialIndex>()};
    hook = editor.undo().touchedHook.target<IndexHook>();
  }
  hook->index->sync(db);
  return *hook->index;
}

}  // namespace zyn::editor

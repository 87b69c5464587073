// Writing the database as a DXF file (R2000, R2018 or R12): every section from the database's own
// records and handles, through the atomic replacement of the target.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cwctype>
#include <functional>
#include <mutex>
#include <numbers>
#include <set>
#include <system_error>
#include <thread>

#include "db/dxf_angles.h"
#include "db/database.h"
#include "db/entity_data.h"
#include "io/dxf_classes.h"
#include "io/dxf_file.h"
#include "io/dxf_pairs.h"
#include "io/dxf_r12.h"
#include "io/dxf_r2018.h"
#include "platform/platform_settings.h"
#include "platform/replacement.h"

namespace zyn::io {

using db::Group;
using db::Groups;
using db::Object;
using db::ObjectId;

namespace {

const char* versionCode(DxfVersion v) {
  switch (v) {
    case DxfVersion::R12: return "AC1009";
    case DxfVersion::R2000: return "AC1015";
    case DxfVersion::R2018: return "AC1032";
  }
  return "AC1015";
}

class DxfWriter {
 public:
  DxfWriter(const db::Database& db, DxfPairWriter& out, DxfVersion version, unsigned threads = 1)
      : db_(db), out_(out), version_(version), r12_(version == DxfVersion::R12), threads_(threads) {}
  void write();
  // The types left out because the version cannot hold them.
  const std::set<std::wstring>& leftOut() const { return leftOut_; }

 private:
  void header();
  void classes();
  void tables();
  void blocks();
  void entities();
  void objects();
  void object(const Object& o, bool paper = false);
  void ownership(const Object& o);
  void entityWithParts(const Object& o, bool paper);
  void writeInPieces(const std::vector<ObjectId>& model, const std::vector<ObjectId>& paper);
  using WriteEntity = std::function<void(DxfWriter&, size_t)>;
  bool writeOnThreads(size_t count, size_t threads, const WriteEntity& write);
  static constexpr size_t kPiece = 128, kMostThreads = 8;
  static inline const std::vector<ObjectId> kNoEntities;
  void section(const char* name) const {
    out_.dxfString(0, "SECTION");
    out_.dxfString(2, name);
  }
  void endSection() const { out_.dxfString(0, "ENDSEC"); }
  uint64_t ownerHandle(const Object& o) const {
    const Object* owner = db_.get(o.owner());
    return owner ? owner->handle() : 0;
  }
  // The name a block has in the file: R12 calls the spaces' blocks $MODEL_SPACE and $PAPER_SPACE.
  std::wstring blockNameInFile(ObjectId record, const std::wstring& name) const {
    if (!r12_) return name;
    if (record == db_.modelSpace()) return L"$MODEL_SPACE";
    if (record == db_.paperSpace()) return L"$PAPER_SPACE";
    return name;
  }

  // One walk over the objects before writing: the handle seed and the known classes in use.
  void survey();

  const db::Database& db_;
  DxfPairWriter& out_;
  DxfVersion version_;
  bool r12_;
  unsigned threads_;  // that format the entities; 0: as many as the machine and the drawing suit
  std::set<std::wstring> leftOut_;
  uint64_t seed_ = 0;
  std::vector<bool> classUsed_;  // by the index of knownClasses()
};

void DxfWriter::survey() {
  const std::vector<DxfClass>& known = knownClasses();
  classUsed_.assign(known.size(), false);
  uint64_t lengths = 0;  // bit n: some known class name has n characters
  for (const DxfClass& k : known)
    if (k.dxfName.size() < 64) lengths |= uint64_t(1) << k.dxfName.size();
  seed_ = db_.handseed();
  // Objects of one type mostly share its text: a type met just before needs no comparison.
  const std::wstring* lastType = nullptr;
  for (size_t i = 0; i < db_.objectSlots(); ++i) {
    const Object* o = db_.slot(i);
    seed_ = std::max(seed_, o->handle() + 1);
    if (o->isErased()) continue;
    const std::wstring& type = o->type();
    if (&type == lastType) continue;
    lastType = &type;
    if (type.size() >= 64 || !(lengths >> type.size() & 1)) continue;
    for (size_t k = 0; k < known.size(); ++k)
      if (known[k].dxfName == type) classUsed_[k] = true;
  }
}

void DxfWriter::write() {
  survey();
  header();
  if (!r12_) classes();
  tables();
  blocks();
  entities();
  if (!r12_) objects();
  // Of the other sections the file has only the preview picture (R12 has none).
  for (const auto& [name, groups] : db_.otherSections) {
    if (name != L"THUMBNAILIMAGE" || r12_) continue;
    section("THUMBNAILIMAGE");
    for (const Group& g : groups) out_.group(g);
    endSection();
  }
  out_.dxfString(0, "EOF");
}

void DxfWriter::header() {
  section("HEADER");
  out_.dxfString(9, "$ACADVER");
  out_.dxfString(1, versionCode(version_));
  out_.dxfString(9, "$DWGCODEPAGE");
  // A code page iconv does not know is written as the Latin one the text was encoded in.
  out_.text(3, iconvNameOfDwgCodepage(db_.codepage).empty() ? std::wstring(L"ANSI_1252") : db_.codepage);
  if (r12_) {
    out_.dxfString(9, "$HANDLING");  // R12 files have handles only when they say so
    out_.dxfInt(70, 1);
  }
  out_.dxfString(9, "$HANDSEED");
  out_.handle(5, seed_);
  const bool r2018 = version_ == DxfVersion::R2018;
  for (const auto& [name, groups] : const_cast<db::Database&>(db_).header()) {
    if (name == L"$ACADVER" || name == L"$DWGCODEPAGE" || name == L"$HANDSEED" || name == L"$HANDLING") continue;
    if (r12_ && !isR12HeaderValue(groups)) continue;
    out_.text(9, name);
    for (const Group& g : name == L"$ACADMAINTVER" ? maintenanceVersionFor(r2018, groups) : groups) out_.group(g);
  }
  if (r2018) {
    if (!db_.headerVariable(L"$ACADMAINTVER")) {
      out_.dxfString(9, "$ACADMAINTVER");
      out_.group(maintenanceVersionFor(true, {})[0]);
    }
    for (const HeaderVariable& v : r2018HeaderDefaults()) {
      if (db_.headerVariable(v.name)) continue;
      out_.text(9, v.name);
      for (const Group& g : v.groups) out_.group(g);
    }
  }
  endSection();
}

void DxfWriter::classes() {
  section("CLASSES");
  auto& stored = const_cast<db::Database&>(db_).classes();
  auto has = [&](std::wstring_view name) {
    return std::any_of(stored.begin(), stored.end(), [&](const Groups& c) {
      const Group* n = db::findGroup(c, 1);
      return n && n->str() && *n->str() == name;
    });
  };
  const bool r2018 = version_ == DxfVersion::R2018;
  for (const Groups& c : stored) {
    out_.dxfString(0, "CLASS");
    for (const Group& g : r2018 ? r2018Class(c) : c) out_.group(g);
  }
  // The classes of the types the drawing holds, when the file did not bring them.
  const std::vector<DxfClass>& known = knownClasses();
  for (size_t i = 0; i < known.size(); ++i) {
    const DxfClass& k = known[i];
    if (!classUsed_[i] || has(k.dxfName)) continue;
    out_.dxfString(0, "CLASS");
    out_.text(1, k.dxfName);
    out_.text(2, k.cppName);
    out_.text(3, k.app);
    out_.dxfInt(90, k.proxyFlags);
    if (r2018) out_.dxfInt(91, 0);
    out_.dxfInt(280, 0);
    out_.dxfInt(281, k.entity ? 1 : 0);
  }
  endSection();
}

// The reactors and the extension dictionary of an object, and its owner.
void DxfWriter::ownership(const Object& o) {
  if (r12_) return;
  if (!o.reactors().empty()) {
    out_.dxfString(102, "{ACAD_REACTORS");
    for (uint64_t h : o.reactors()) out_.handle(330, h);
    out_.dxfString(102, "}");
  }
  if (o.extensionDictionary()) {
    out_.dxfString(102, "{ACAD_XDICTIONARY");
    out_.handle(360, o.extensionDictionary());
    out_.dxfString(102, "}");
  }
  out_.handle(330, ownerHandle(o));
}

void DxfWriter::object(const Object& o, bool paper) {
  out_.text(0, o.type());
  out_.handle(o.type() == L"DIMSTYLE" ? 105 : 5, o.handle());
  ownership(o);
  bool flagPaper = paper && !db::findGroup(o.body(), 67);
  // Kept groups are written as they were read; others are copied when their angles go back to
  // degrees or R12 changes them.
  const bool toDegrees = !o.isRaw() && db::hasDegreesInFile(o.type()) &&
                         std::any_of(o.body().begin(), o.body().end(), [&](const Group& g) {
                           return db::isDegreesInFile(o.type(), g.code);
                         });
  const bool completed = version_ == DxfVersion::R2018 && completedInR2018(o.type());
  // A copy only where R12 or R2018 change the groups; angles are otherwise turned as written.
  const bool copied = r12_ || completed;
  db::Groups body;
  if (copied) body = o.body();
  if (toDegrees && copied) db::anglesToDegrees(o.type(), body);
  if (completed) completeForR2018(o.type(), body);
  if (r12_) {
    body = r12Body(body);
    if (o.type() == L"BLOCK")
      if (Group* name = db::findGroup(body, 2); name && name->str()) {
        const std::wstring inFile = blockNameInFile(o.owner(), *name->str());
        name->value = inFile;
        if (Group* other = db::findGroup(body, 3)) other->value = inFile;
      }
    if (flagPaper) out_.dxfInt(67, 1), flagPaper = false;  // R12 has no subclass to put it after
  }
  for (const Group& g : copied ? body : o.body()) {
    if (toDegrees && !copied && db::isDegreesInFile(o.type(), g.code) && std::holds_alternative<double>(g.value))
      out_.dxfReal(g.code, std::get<double>(g.value) * (180.0 / std::numbers::pi));  // as anglesToDegrees does
    else
      out_.group(g);
    if (flagPaper && g.code == 100 && g.str() && *g.str() == L"AcDbEntity") {
      out_.dxfInt(67, 1);
      flagPaper = false;
    }
  }
  for (const db::XdataApp& x : o.xdata()) {
    out_.text(1001, x.app);
    for (const Group& g : x.groups) out_.group(g);
  }
}

void DxfWriter::entityWithParts(const Object& o, bool paper) {
  if (o.isErased()) return;
  if (r12_ && !isR12EntityType(o.type())) {
    leftOut_.insert(o.type());
    return;
  }
  object(o, paper);
  for (ObjectId part : o.children())
    if (const Object* p = db_.get(part); p && !p->isErased()) object(*p, paper);
}

void DxfWriter::tables() {
  section("TABLES");
  for (int k = 0; k < db::kTableCount; ++k) {
    const db::TableKind kind = db::TableKind(k);
    const Object* table = db_.get(db_.table(kind));
    if (!table || (r12_ && kind == db::TableKind::Block)) continue;  // R12 has no block records
    std::vector<const Object*> records;
    for (ObjectId id : table->children())
      if (const Object* r = db_.get(id); r && !r->isErased()) records.push_back(r);
    out_.dxfString(0, "TABLE");
    out_.text(2, db::tableName(kind));
    out_.handle(5, table->handle());
    ownership(*table);
    if (!r12_) out_.dxfString(100, "AcDbSymbolTable");
    out_.dxfInt(70, int(records.size()));
    if (kind == db::TableKind::DimStyle && !r12_) {
      out_.dxfString(100, "AcDbDimStyleTable");
      out_.dxfInt(71, 0);
    }
    for (const Object* r : records) object(*r);
    out_.dxfString(0, "ENDTAB");
  }
  endSection();
}

void DxfWriter::blocks() {
  section("BLOCKS");
  const Object* table = db_.get(db_.table(db::TableKind::Block));
  for (ObjectId id : table ? table->children() : std::vector<ObjectId>{}) {
    const Object* record = db_.get(id);
    if (!record || record->isErased()) continue;
    const Object* begin = db_.get(record->blockBegin);
    const Object* end = db_.get(record->blockEnd);
    bool space = id == db_.modelSpace() || id == db_.paperSpace();
    // Every block record has both (the database completes a loaded file).
    if (!begin || !end) continue;
    const bool otherLayout = !space && db_.isLayoutBlock(id);
    if (r12_ && otherLayout) {
      // R12 has one paper space: the other layouts cannot go with it.
      for (ObjectId e : record->children())
        if (const Object* entity = db_.get(e); entity && !entity->isErased())
          leftOut_.insert(L"entities of the paper layout " + record->name());
      continue;
    }
    object(*begin, id == db_.paperSpace() || otherLayout);
    if (!space)
      for (ObjectId e : record->children())
        if (const Object* entity = db_.get(e)) entityWithParts(*entity, otherLayout);
    object(*end, id == db_.paperSpace() || otherLayout);
  }
  endSection();
}

void DxfWriter::entities() {
  section("ENTITIES");
  const Object* model = db_.get(db_.modelSpace());
  const Object* paper = db_.get(db_.paperSpace());
  writeInPieces(model ? model->children() : kNoEntities, paper ? paper->children() : kNoEntities);
  endSection();
}

// Writes the entities of model space, then those of paper space. Entities are formatted apart
// from one another (the database is only read, and each piece has its own writer), so runs of
// them are formatted on several threads and written in their order. A few pieces at a time are
// in memory: the ones being formatted and those waiting their turn.
void DxfWriter::writeInPieces(const std::vector<ObjectId>& model, const std::vector<ObjectId>& paper) {
  const size_t count = model.size() + paper.size();
  auto write = [&](DxfWriter& to, size_t i) {
    const bool inPaper = i >= model.size();
    if (const Object* entity = db_.get(inPaper ? paper[i - model.size()] : model[i]))
      to.entityWithParts(*entity, inPaper);
  };
  const size_t pieces = (count + kPiece - 1) / kPiece;
  const size_t available = threads_ ? threads_ : std::max(1u, std::thread::hardware_concurrency());
  const size_t threads = std::min({available, kMostThreads, pieces});
  if (threads < 2 || (threads_ == 0 && pieces < 16) || !writeOnThreads(count, threads, write))
    for (size_t i = 0; i < count; ++i) write(*this, i);
}

// Entities [0, count) in pieces of kPiece, each formatted by write on one of the threads; false,
// with nothing written, when the system gives no thread.
bool DxfWriter::writeOnThreads(size_t count, size_t threads, const WriteEntity& write) {
  const size_t pieces = (count + kPiece - 1) / kPiece;
  const size_t slots = 2 * threads;
  // The buffers take their room here rather than in each thread's own part of the heap.
  std::vector<DxfPairWriter> buffers;
  buffers.reserve(slots);
  for (size_t i = 0; i < slots; ++i) buffers.emplace_back(kPiece * 512).codec = out_.codec;
  std::vector<std::set<std::wstring>> leftOut(slots);
  // Piece p is formatted into slot p % slots once the piece before it in that slot is written.
  std::vector<size_t> readyPiece(slots, SIZE_MAX);
  std::mutex lock;
  std::condition_variable ready;                     // a piece is formatted
  std::vector<std::condition_variable> free(slots);  // a slot's piece is written
  size_t nextPiece = 0, written = 0;
  auto work = [&] {
    for (;;) {
      size_t p;
      {
        std::unique_lock guard(lock);
        if (nextPiece == pieces) return;
        p = nextPiece++;
        free[p % slots].wait(guard, [&] { return p < written + slots; });
      }
      const size_t slot = p % slots;
      DxfWriter piece(db_, buffers[slot], version_);
      for (size_t i = p * kPiece; i < std::min(count, (p + 1) * kPiece); ++i) write(piece, i);
      leftOut[slot].merge(piece.leftOut_);
      {
        std::lock_guard guard(lock);
        readyPiece[slot] = p;
      }
      ready.notify_one();  // only the writing thread waits for it
    }
  };
  std::vector<std::thread> workers;
  try {
    for (size_t t = 0; t < threads; ++t) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // The system gave fewer threads: those there are take every piece between them.
  }
  if (workers.empty()) return false;
  for (size_t p = 0; p < pieces; ++p) {
    const size_t slot = p % slots;
    {
      std::unique_lock guard(lock);
      ready.wait(guard, [&] { return readyPiece[slot] == p; });
    }
    out_.append(buffers[slot]);
    leftOut_.merge(leftOut[slot]);
    {
      std::lock_guard guard(lock);
      written = p + 1;
    }
    free[slot].notify_all();  // the pieces waiting for this slot, of which one may take it now
  }
  for (std::thread& w : workers) w.join();
  return true;
}

void DxfWriter::objects() {
  section("OBJECTS");
  const Object* root = db_.get(db_.namedObjects());
  if (root) object(*root);
  for (size_t i = 0; i < db_.objectSlots(); ++i) {
    const Object* o = db_.slot(i);
    if (o == root || o->isErased() || o->isEntity() || o->type() == L"TABLE") continue;
    // A table's records are in the TABLES section; its extension dictionary belongs here.
    const Object* owner = db_.get(o->owner());
    if (owner && owner->type() == L"TABLE" && owner->name() == o->type()) continue;
    object(*o);
  }
  endSection();
}

std::string leftOutWarning(const std::set<std::wstring>& types, DxfVersion version) {
  if (types.empty()) return {};
  std::string text = std::string("an ") + (version == DxfVersion::R12 ? "R12" : "older") +
                     " file cannot hold these, which were left out:";
  const char* separator = " ";
  for (const std::wstring& t : types) {
    text += separator;
    for (wchar_t c : t) text += c < 0x80 ? char(c) : '?';
    separator = ", ";
  }
  return text;
}

}  // namespace

std::optional<DxfVersion> dxfVersionFromName(std::string_view name) {
  std::string upper;
  for (char c : name) upper += char(std::toupper((unsigned char)c));
  if (upper == "R12") return DxfVersion::R12;
  if (upper == "R2000") return DxfVersion::R2000;
  if (upper == "R2018") return DxfVersion::R2018;
  return std::nullopt;
}

DxfVersion defaultSaveVersion(const db::Database& db) {
  const Groups* version = db.headerVariable(L"$ACADVER");
  const std::wstring* code = version && !version->empty() ? version->front().str() : nullptr;
  return code && *code >= L"AC1021" ? DxfVersion::R2018 : DxfVersion::R2000;
}

bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  DxfVersion version, std::string* warning, std::string* error) {
  return writeDxfFile(db, path, settings, version, 0, warning, error);
}

bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  DxfVersion version, unsigned threads, std::string* warning, std::string* error) {
  if (warning) warning->clear();
  platform::FileReplacement file(settings);
  if (!file.open(path)) {
    if (error) *error = "cannot save " + path + ": " + file.error();
    return false;
  }
  DxfPairWriter out(file);
  std::string iconvName = iconvNameOfDwgCodepage(db.codepage);
  out.codec.iconvName = iconvName.empty() ? "CP1252" : iconvName;
  out.codec.utf8 = version == DxfVersion::R2018;  // from 2007 on every text is UTF-8
  DxfWriter writer(db, out, version, threads);
  writer.write();
  if (!out.flush() || !file.commit()) {
    if (error) *error = "cannot save " + path + ": " + (out.problem().empty() ? file.error() : out.problem());
    file.abort();
    return false;
  }
  if (warning) *warning = leftOutWarning(writer.leftOut(), version);
  return true;
}

bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  std::string* error) {
  return writeDxfFile(db, path, settings, defaultSaveVersion(db), nullptr, error);
}

}  // namespace zyn::io

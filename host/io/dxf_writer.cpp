// Writing the database as an R2000 DXF file: every section from the database's own records and
// handles, through the atomic replacement of the target.
#include <algorithm>

#include "db/dxf_angles.h"
#include "db/database.h"
#include "db/entity_data.h"
#include "io/dxf_file.h"
#include "io/dxf_pairs.h"
#include "platform/platform_settings.h"
#include "platform/replacement.h"

namespace zyn::io {

using db::Group;
using db::Groups;
using db::Object;
using db::ObjectId;

namespace {

class DxfWriter {
 public:
  DxfWriter(const db::Database& db, DxfPairWriter& out) : db_(db), out_(out) {}
  void write();

 private:
  void header();
  void classes();
  void tables();
  void blocks();
  void entities();
  void objects();
  void object(const Object& o, bool paper = false);
  void entityWithParts(const Object& o, bool paper);
  void section(const char* name) const {
    out_.dxfString(0, "SECTION");
    out_.dxfString(2, name);
  }
  void endSection() const { out_.dxfString(0, "ENDSEC"); }
  uint64_t ownerHandle(const Object& o) const {
    const Object* owner = db_.get(o.owner());
    return owner ? owner->handle() : 0;
  }

  const db::Database& db_;
  DxfPairWriter& out_;
};

void DxfWriter::write() {
  header();
  classes();
  tables();
  blocks();
  entities();
  objects();
  // Of the other sections an R2000 file has only the preview picture.
  for (const auto& [name, groups] : db_.otherSections) {
    if (name != L"THUMBNAILIMAGE") continue;
    section("THUMBNAILIMAGE");
    for (const Group& g : groups) out_.group(g);
    endSection();
  }
  out_.dxfString(0, "EOF");
}

void DxfWriter::header() {
  section("HEADER");
  out_.dxfString(9, "$ACADVER");
  out_.dxfString(1, "AC1015");
  out_.dxfString(9, "$DWGCODEPAGE");
  // A code page iconv does not know is written as the Latin one the text was encoded in.
  out_.text(3, iconvNameOfDwgCodepage(db_.codepage).empty() ? std::wstring(L"ANSI_1252") : db_.codepage);
  uint64_t seed = db_.handseed();
  for (size_t i = 0; i < db_.objectSlots(); ++i) seed = std::max(seed, db_.slot(i)->handle() + 1);
  out_.dxfString(9, "$HANDSEED");
  out_.handle(5, seed);
  for (const auto& [name, groups] : const_cast<db::Database&>(db_).header()) {
    if (name == L"$ACADVER" || name == L"$DWGCODEPAGE" || name == L"$HANDSEED") continue;
    out_.text(9, name);
    for (const Group& g : groups) out_.group(g);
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
  for (const Groups& c : stored) {
    out_.dxfString(0, "CLASS");
    for (const Group& g : c) out_.group(g);
  }
  // The classes of the objects a new drawing has, when the file did not bring them.
  struct Standard {
    const wchar_t* dxf;
    const wchar_t* cpp;
  };
  for (Standard s : {Standard{L"LAYOUT", L"AcDbLayout"}, Standard{L"XRECORD", L"AcDbXrecord"}}) {
    if (has(s.dxf)) continue;
    bool used = false;
    for (size_t i = 0; i < db_.objectSlots() && !used; ++i) used = db_.slot(i)->type() == s.dxf;
    if (!used) continue;
    out_.dxfString(0, "CLASS");
    out_.text(1, s.dxf);
    out_.text(2, s.cpp);
    out_.dxfString(3, "ObjectDBX Classes");
    out_.dxfInt(90, 0);
    out_.dxfInt(280, 0);
    out_.dxfInt(281, 0);
  }
  endSection();
}

void DxfWriter::object(const Object& o, bool paper) {
  out_.text(0, o.type());
  out_.handle(o.type() == L"DIMSTYLE" ? 105 : 5, o.handle());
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
  bool flagPaper = paper && !db::findGroup(o.body(), 67);
  db::Groups body = o.body();
  if (!o.isRaw()) db::anglesToDegrees(o.type(), body);  // kept groups are written as they were read
  for (const Group& g : body) {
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
  object(o, paper);
  for (ObjectId part : o.children())
    if (const Object* p = db_.get(part); p && !p->isErased()) object(*p, paper);
}

void DxfWriter::tables() {
  section("TABLES");
  for (int k = 0; k < db::kTableCount; ++k) {
    const Object* table = db_.get(db_.table(db::TableKind(k)));
    if (!table) continue;
    std::vector<const Object*> records;
    for (ObjectId id : table->children())
      if (const Object* r = db_.get(id); r && !r->isErased()) records.push_back(r);
    out_.dxfString(0, "TABLE");
    out_.text(2, db::tableName(db::TableKind(k)));
    out_.handle(5, table->handle());
    out_.handle(330, 0);
    out_.dxfString(100, "AcDbSymbolTable");
    out_.dxfInt(70, int(records.size()));
    if (db::TableKind(k) == db::TableKind::DimStyle) {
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
    object(*begin, id == db_.paperSpace());
    if (!space)
      for (ObjectId e : record->children())
        if (const Object* entity = db_.get(e)) entityWithParts(*entity, false);
    object(*end, id == db_.paperSpace());
  }
  endSection();
}

void DxfWriter::entities() {
  section("ENTITIES");
  for (ObjectId space : {db_.modelSpace(), db_.paperSpace()}) {
    const Object* record = db_.get(space);
    if (!record) continue;
    for (ObjectId e : record->children())
      if (const Object* entity = db_.get(e)) entityWithParts(*entity, space == db_.paperSpace());
  }
  endSection();
}

void DxfWriter::objects() {
  section("OBJECTS");
  const Object* root = db_.get(db_.namedObjects());
  if (root) object(*root);
  for (size_t i = 0; i < db_.objectSlots(); ++i) {
    const Object* o = db_.slot(i);
    if (o == root || o->isErased() || o->isEntity() || o->type() == L"TABLE") continue;
    const Object* owner = db_.get(o->owner());
    if (owner && owner->type() == L"TABLE") continue;  // a table record
    object(*o);
  }
  endSection();
}

}  // namespace

bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  std::string* error) {
  platform::FileReplacement file(settings);
  if (!file.open(path)) {
    if (error) *error = "cannot save " + path + ": " + file.error();
    return false;
  }
  DxfPairWriter out(file);
  std::string iconvName = iconvNameOfDwgCodepage(db.codepage);
  out.codec.iconvName = iconvName.empty() ? "CP1252" : iconvName;
  DxfWriter(db, out).write();
  if (!out.flush() || !file.commit()) {
    if (error) *error = "cannot save " + path + ": " + (out.problem().empty() ? file.error() : out.problem());
    file.abort();
    return false;
  }
  return true;
}

}  // namespace zyn::io

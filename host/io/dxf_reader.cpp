// Reading an ASCII DXF file into the database: sections, tables, blocks, entities and objects,
// each object assembled from its pairs through its type's group-code table.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "db/dxf_angles.h"
#include "db/database.h"
#include "db/entity_data.h"
#include "io/dxf_file.h"
#include "io/dxf_pairs.h"

namespace zyn::io {

using db::Group;
using db::Groups;
using db::Object;
using db::ObjectId;

namespace {

// Builds a database from the group-code pairs of an ASCII DXF stream. readDxf looks at the first
// bytes to turn away binary DXF, DWG and UTF-16 files, then a DxfReader loops over the sections
// until EOF. What stands in tables, blocks, entities and objects is gathered by readObject into a
// ReadObject and turned into a database object by makeObject. Owners, text styles given by name
// and the entities of the spaces wait in lists, since what they refer to may come later in the
// file; finish settles them once EOF is read.
struct ReadObject {
  db::Text type;
  // Zero stands for no handle, here and in xdict; makeObject then has the database choose one.
  uint64_t handle = 0;
  uint64_t owner = 0;
  // Callers that settle the owner themselves clear this before makeObject, which otherwise queues
  // the owner handle for finish.
  bool hasOwner = false;
  std::vector<uint64_t> reactors;
  uint64_t xdict = 0;
  // The groups left over once the handle, owner, reactors, extension dictionary and xdata are
  // taken out, in file order.
  Groups body;
  std::vector<db::XdataApp> xdata;
  std::wstring textStyleName;  // a dimension style's text style (340) given by its name
};

// An entity of the ENTITIES section and its owner's handle; whether it is on paper space (67)
// is kept beside the list, a bit each: a drawing has many of them.
struct DeferredEntity {
  Object* object;
  uint64_t owner;
};

// Gives the modern name of an R12 space block, or nothing for any other block, whose name then
// stays as it is.
std::optional<std::wstring> spaceOfR12Block(std::wstring_view name) {
  if (db::sameSymbolName(name, L"$MODEL_SPACE")) return L"*Model_Space";
  if (db::sameSymbolName(name, L"$PAPER_SPACE")) return L"*Paper_Space";
  return std::nullopt;
}

class DxfReader {
 public:
  DxfReader(std::istream& in, db::Database& db) : pairs_(in), db_(db) {}
  bool run();
  // Text of a file without $DWGCODEPAGE is read in the system code page.
  void setSystemCodepage(const std::string& codepage) {
    DxfTextCodec codec;
    codec.iconvName = codepage;
    pairs_.setCodec(codec);
  }
  void readAhead() { pairs_.readAhead(); }
  std::string error;

 private:
  // Keeps the first message, which is nearest to the cause, and returns false so that callers can
  // write return fail(...).
  bool fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }
  bool pairFail() { return fail(pairs_.error().empty() ? "the file ends too early: it may be truncated" : pairs_.error()); }
  // Inside a section the end of the stream is an error, so a plain end is reported as truncation.
  // run calls pairs_.next itself because it words an end between sections differently.
  bool next(Group& g) { return pairs_.next(g) || pairFail(); }
  // On success g holds a group 0 with a string value, which is why callers dereference g.str()
  // without a check.
  bool expectZero(Group& g) {
    if (!next(g)) return false;
    if (g.code != 0 || !g.str()) return fail("line " + std::to_string(pairs_.line()) + ": expected a group 0");
    return true;
  }
  bool readSection();
  bool readHeader();
  bool readClasses();
  bool readTables();
  bool readBlocks();
  bool readEntities(Object* blockRecord, const wchar_t* endType);
  bool readObjects();
  bool keepSection(const std::wstring& name);
  bool readObject(const db::Text& type, ReadObject& out);
  Object* makeObject(ReadObject& r, bool entity);
  void finish();

  DxfPairReader pairs_;
  db::Database& db_;
  // Objects with the owner handle read from the file. Handles are resolved in finish, since an
  // owner may be defined after what it owns.
  std::vector<std::pair<Object*, uint64_t>> owners_;
  // Dimension styles that name their text style where its handle belongs, as libdxfrw writes.
  std::vector<std::pair<Object*, std::wstring>> stylesByName_;
  std::vector<DeferredEntity> entities_;
  std::vector<bool> entitiesInPaper_;
  // Entities read inside the blocks of layouts, with their block record; finish appends them after
  // those of the ENTITIES section.
  std::vector<std::pair<ObjectId, Object*>> layoutEntities_;
  // Kept between objects so that their room is reused.
  ReadObject read_;
  Groups normalised_;
  // Set by the first object of an OBJECTS section, whatever its type: only that one can become the
  // named objects dictionary.
  bool sawObjects_ = false;
  // Complete sections read so far; it tells a file with no DXF content from one cut off after a
  // section.
  int sections_ = 0;
};

bool DxfReader::run() {
  Group g;
  for (;;) {
    if (!pairs_.next(g)) {
      if (!pairs_.error().empty()) return fail(pairs_.error());
      if (sections_ == 0) return fail("the file is empty or holds no DXF section: it is no drawing, or it was truncated");
      // Every section is complete: only the closing pair is missing. Other programs refuse
      // such a file too, since what was cut off cannot be told.
      return fail("the file ends without its closing \"0 EOF\" after the last complete section: it may be "
                  "truncated (cut short when it was written or copied), so it was not loaded");
    }
    // 999 is a DXF comment; here it is skipped between sections.
    if (g.code == 999) continue;
    if (g.code != 0 || !g.str()) return fail("line " + std::to_string(pairs_.line()) + ": expected a section");
    if (*g.str() == L"EOF") break;
    if (*g.str() != L"SECTION") return fail("line " + std::to_string(pairs_.line()) + ": expected a section");
    if (!readSection()) return false;
    ++sections_;
  }
  // Reached only through EOF, so the deferred lists are settled only for a file whose sections
  // were all read to their end.
  finish();
  return true;
}

bool DxfReader::readSection() {
  Group g;
  if (!next(g)) return false;
  if (g.code != 2 || !g.str()) return fail("line " + std::to_string(pairs_.line()) + ": a section without a name");
  const std::wstring name = *g.str();
  if (name == L"HEADER") return readHeader();
  if (name == L"CLASSES") return readClasses();
  if (name == L"TABLES") return readTables();
  if (name == L"BLOCKS") return readBlocks();
  // No block record is passed: these entities are put aside with their owner handle and paper flag
  // until finish.
  if (name == L"ENTITIES") return readEntities(nullptr, L"ENDSEC");
  if (name == L"OBJECTS") return readObjects();
  return keepSection(name);
}

// Stores a section this reader has no method for as plain groups, up to but without its ENDSEC.
// Other groups 0 inside it are kept like the rest.
bool DxfReader::keepSection(const std::wstring& name) {
  Group g;
  Groups groups;
  for (;;) {
    if (!next(g)) return false;
    if (g.code == 0 && g.str() && *g.str() == L"ENDSEC") break;
    groups.push_back(std::move(g));
  }
  db_.otherSections.emplace_back(name, std::move(groups));
  return true;
}

bool DxfReader::readHeader() {
  Group g;
  std::wstring name;
  Groups groups;
  // Files the groups collected so far under the name before them. Groups ahead of the first 9 have
  // no name and are dropped; the clear also gives the moved-from list a known state for the next
  // variable.
  auto store = [&] {
    if (!name.empty()) db_.setHeaderVariable(name, std::move(groups));
    groups.clear();
  };
  for (;;) {
    if (!next(g)) return false;
    if (g.code == 0) {
      if (!g.str() || *g.str() != L"ENDSEC") return fail("line " + std::to_string(pairs_.line()) + ": expected ENDSEC");
      break;
    }
    if (g.code == 9) {
      store();
      name = g.str() ? *g.str() : L"";
      continue;
    }
    groups.push_back(std::move(g));
  }
  // The last variable has no 9 after it, so it is stored here; the lookups below need it too.
  store();
  // Starts from the codec in use, so the system code page stays when the header names none or
  // names one that iconv does not know.
  DxfTextCodec codec = pairs_.codec();
  // Version codes are compared as text, which works as they have the same length: AC1015 sorts
  // before AC1021 and keeps the code page, AC1032 sorts after it and means UTF-8.
  if (const Groups* version = db_.headerVariable(L"$ACADVER"))
    if (!version->empty() && version->front().str()) codec.utf8 = *version->front().str() >= L"AC1021";
  if (const Groups* cp = db_.headerVariable(L"$DWGCODEPAGE"))
    if (!cp->empty() && cp->front().str()) {
      db_.codepage = *cp->front().str();
      std::string iconvName = iconvNameOfDwgCodepage(db_.codepage);
      if (!iconvName.empty()) codec.iconvName = iconvName;
    }
  pairs_.setCodec(codec);
  // The seed is raised before the later sections make objects, some of which come without a handle
  // and need a new one.
  if (const Groups* seed = db_.headerVariable(L"$HANDSEED"))
    if (!seed->empty() && seed->front().str()) db_.raiseHandseed(db::parseHandle(*seed->front().str()));
  return true;
}

bool DxfReader::readClasses() {
  Group g;
  if (!expectZero(g)) return false;
  // At the top of the loop g is the group 0 that opened a class or closed the section. The inner
  // loop stops at the next one, and the opening group itself is not stored with the class.
  while (*g.str() != L"ENDSEC") {
    Groups cls;
    for (;;) {
      if (!next(g)) return false;
      if (g.code == 0) break;
      cls.push_back(std::move(g));
    }
    if (!g.str()) return fail("line " + std::to_string(pairs_.line()) + ": expected a group 0");
    db_.classes().push_back(std::move(cls));
  }
  return true;
}

// The groups of one object up to the next group 0, which is given back to the stream.
bool DxfReader::readObject(const db::Text& type, ReadObject& out) {
  // The lists keep their room from the object read before.
  out.type = type;
  out.handle = out.owner = out.xdict = 0;
  out.hasOwner = false;
  out.reactors.clear();
  out.body.clear();
  out.xdata.clear();
  // True until the first subclass marker (100). A 330 in that stretch is the owner; a later one is
  // the object's own data. With 330 1F, 100 AcDbEntity, 330 2C the owner is 1F, and the body gets
  // the 100 and the 330 with 2C.
  bool before100 = true;
  bool handleSeen = false;
  const bool dimStyle = type == L"DIMSTYLE";
  Group g;
  for (;;) {
    if (!next(g)) return false;
    // The value is a style name rather than a handle here, so its text is decoded and set aside.
    // The pair itself still goes on to the body below.
    if (dimStyle && g.code == 340 && !pairs_.referenceText().empty())
      out.textStyleName = pairs_.codec().decode(pairs_.referenceText());
    if (g.code == 0) {
      if (!g.str()) return fail("line " + std::to_string(pairs_.line()) + ": bad group 0");
      pairs_.unread(std::move(g));
      return true;
    }
    // Xdata runs to the end of the object: after the first 1001 every group belongs to it, and a
    // further 1001 opens the next application's list. This test stands before those for handles
    // and owners so that no xdata group is taken for one.
    if (!out.xdata.empty()) {
      if (g.code == 1001 && g.str()) out.xdata.push_back({*g.str(), {}});
      else out.xdata.back().groups.push_back(std::move(g));
      continue;
    }
    if (g.code == 1001 && g.str()) {
      out.xdata.push_back({*g.str(), {}});
      continue;
    }
    // A dimension style's handle is its 105; its 5 is the old arrow block's name (DIMBLK).
    const bool ownHandle = dimStyle ? g.code == 105 : (g.code == 5 || g.code == 105);
    // Only the first such group is the handle; a later 5 or 105 falls through to the body as data.
    if (ownHandle && !handleSeen) {
      handleSeen = true;
      out.handle = db::parseHandle(*g.str());
      // A parse result of 0 means either bad text or a real zero. Only the literal 0 is let
      // through, and it counts as having no handle.
      if (out.handle == 0 && *g.str() != L"0")
        return fail("line " + std::to_string(pairs_.line()) + ": bad handle");
      continue;
    }
    // A braced group runs to the next 102. It is consumed whole before the owner test below, so
    // the 330s among the reactors are not mistaken for the owner.
    if (g.code == 102 && g.str() && !g.str()->empty() && g.str()->front() == L'{') {
      const std::wstring app = *g.str();
      Groups inside;
      for (;;) {
        if (!next(g)) return false;
        if (g.code == 0) return fail("line " + std::to_string(pairs_.line()) + ": a 102 group is not closed");
        if (g.code == 102) break;
        inside.push_back(std::move(g));
      }
      if (app == L"{ACAD_REACTORS") {
        for (const Group& r : inside)
          if (r.code == 330) out.reactors.push_back(r.handle());
      } else if (app == L"{ACAD_XDICTIONARY") {
        // Should several 360s stand here, the last one wins.
        for (const Group& r : inside)
          if (r.code == 360) out.xdict = r.handle();
      } else {
        // Other applications' groups go back into the body with their opening and closing 102, so
        // that their extent is still known.
        out.body.emplace_back(102, app);
        out.body.insert(out.body.end(), inside.begin(), inside.end());
        out.body.emplace_back(102, std::wstring(L"}"));
      }
      continue;
    }
    // A second 330 ahead of the first 100 is not an owner any more and stays in the body.
    if (g.code == 330 && before100 && !out.hasOwner) {
      out.owner = g.handle();
      out.hasOwner = true;
      continue;
    }
    if (g.code == 100) before100 = false;
    out.body.push_back(std::move(g));
  }
}

// Turns the groups read into a database object. The body is normalised through the type's
// specification when there is one, it agrees on being an entity, and no group is unknown to it;
// otherwise the object is marked raw and keeps its groups as read. Lists are moved out of r, so
// callers take what they need from r.body beforehand.
Object* DxfReader::makeObject(ReadObject& r, bool entity) {
  Object* o = r.handle ? db_.create(r.type, {}, r.handle) : nullptr;
  if (!o) o = db_.create(r.type, {});  // no handle, or one that is taken: a new one
  o->setEntity(entity);
  if (!r.reactors.empty()) o->reactors() = std::move(r.reactors);
  o->setExtensionDictionary(r.xdict);
  if (!r.xdata.empty()) o->xdata() = std::move(r.xdata);
  const db::TypeSpec* spec = o->typeSpec();
  bool kept = false;
  if (spec && spec->entity == entity) {
    bool unknown = false;
    // The file's degrees become the radians entity lists use, in a copy: the raw body keeps them.
    Groups inRadians;
    // The copy below costs time and room, so it is made only for a type with angles in degrees
    // whose body really has such a group.
    const bool hasDegrees = db::hasDegreesInFile(o->type()) &&
                            std::any_of(r.body.begin(), r.body.end(), [&](const Group& g) {
                              return g.value.index() != 0 && db::isDegreesInFile(o->type(), g.code);
                            });
    if (hasDegrees) {
      inRadians = r.body;
      db::anglesToRadians(o->type(), inRadians);
    }
    if (db::normalise(*spec, hasDegrees ? inRadians : r.body, normalised_, nullptr, &unknown) && !unknown) {
      // A drawing's bodies are most of its memory: each takes just the room it needs.
      o->body().assign(std::make_move_iterator(normalised_.begin()), std::make_move_iterator(normalised_.end()));
      kept = true;
    }
  }
  if (!kept) {
    o->setRaw(true);
    o->body() = std::move(r.body);
  }
  // Queued here, the owner is set in finish and would replace one set by the caller in the
  // meantime; hence the callers that clear hasOwner.
  if (r.hasOwner) owners_.emplace_back(o, r.owner);
  return o;
}

bool DxfReader::readTables() {
  Group g;
  for (;;) {
    if (!expectZero(g)) return false;
    if (*g.str() == L"ENDSEC") return true;
    if (*g.str() != L"TABLE") return fail("line " + std::to_string(pairs_.line()) + ": expected TABLE");
    ReadObject header;
    if (!readObject(L"TABLE", header)) return false;
    const Group* nameGroup = db::findGroup(header.body, 2);
    auto kind = nameGroup && nameGroup->str() ? db::tableKindFromDxfName(*nameGroup->str()) : std::nullopt;
    Object* table = nullptr;
    if (kind) {
      // A table that already exists is used as it is: the header just read is dropped and the
      // records join those already there.
      table = db_.get(db_.table(*kind));
      if (!table) {
        // Only the name is kept, in the database's own spelling. The record count and the like are
        // not stored.
        header.body = {Group(2, std::wstring(db::tableName(*kind)))};
        header.hasOwner = false;
        table = makeObject(header, false);
        db_.setTable(*kind, table->id());
      }
    }
    for (;;) {
      if (!expectZero(g)) return false;
      if (*g.str() == L"ENDTAB") break;
      if (*g.str() == L"ENDSEC") return fail("line " + std::to_string(pairs_.line()) + ": a table without ENDTAB");
      ReadObject record;
      if (!readObject(std::get<db::Text>(g.value), record)) return false;
      // The records still have to be read to reach ENDTAB, so the skip comes after readObject.
      if (!table) continue;  // a table this host does not know: its records are dropped
      // The table being read is the owner whatever the record's own 330 says.
      record.hasOwner = false;
      Object* o = makeObject(record, false);
      o->setOwner(table->id());
      table->children().push_back(o->id());
      if (!record.textStyleName.empty()) stylesByName_.emplace_back(o, record.textStyleName);
    }
  }
}

bool DxfReader::readBlocks() {
  Group g;
  // With a table of block records the spaces are known already. finish looks them up again, since
  // a file without one gets its records only in the loop below.
  ObjectId model = db_.findRecord(db::TableKind::Block, L"*Model_Space");
  ObjectId paper = db_.findRecord(db::TableKind::Block, L"*Paper_Space");
  if (!model.isNull() && !paper.isNull()) db_.setSpaces(model, paper);
  for (;;) {
    if (!expectZero(g)) return false;
    if (*g.str() == L"ENDSEC") return true;
    if (*g.str() != L"BLOCK") return fail("line " + std::to_string(pairs_.line()) + ": expected BLOCK");
    ReadObject begin;
    if (!readObject(L"BLOCK", begin)) return false;
    uint64_t ownerHandle = begin.hasOwner ? begin.owner : 0;
    // The BLOCK belongs to the record found below, so its 330 serves only to find that record and
    // is not queued.
    begin.hasOwner = false;
    Object* blockBegin = makeObject(begin, true);
    Object* record = db_.byHandle(ownerHandle);
    // An owner handle that does not lead to a block record is not used; the block's name then
    // finds the record, or a new one is made.
    if (!record || record->type() != L"BLOCK_RECORD") {
      const Group* name = blockBegin->find(2);
      std::wstring blockName = name && name->str() ? *name->str() : L"";
      // R12 names its spaces' blocks $MODEL_SPACE and $PAPER_SPACE: they are the layouts' blocks.
      if (std::optional<std::wstring> space = spaceOfR12Block(blockName)) {
        blockName = *space;
        blockBegin->set(2, blockName);
        if (blockBegin->find(3)) blockBegin->set(3, blockName);
      }
      record = db_.get(db_.findRecord(db::TableKind::Block, blockName));
      if (!record) {
        // A file without block records (R12): the block gets one.
        if (db_.table(db::TableKind::Block).isNull()) {
          Object* table = db_.create(L"TABLE", {});
          table->body().emplace_back(2, std::wstring(L"BLOCK_RECORD"));
          db_.setTable(db::TableKind::Block, table->id());
        }
        Object* table = db_.get(db_.table(db::TableKind::Block));
        record = db_.create(L"BLOCK_RECORD", table->id());
        db::normalise(*record->typeSpec(), {Group(2, blockName)}, record->body(), nullptr);
        table->children().push_back(record->id());
      }
    }
    blockBegin->setOwner(record->id());
    record->blockBegin = blockBegin->id();
    // readEntities gives the ENDBLK group back to the stream, so the next call reads it again
    // before its groups are gathered.
    if (!readEntities(record, L"ENDBLK")) return false;
    if (!expectZero(g)) return false;  // ENDBLK
    ReadObject end;
    if (!readObject(L"ENDBLK", end)) return false;
    end.hasOwner = false;
    Object* blockEnd = makeObject(end, true);
    blockEnd->setOwner(record->id());
    record->blockEnd = blockEnd->id();
  }
}

bool DxfReader::readEntities(Object* blockRecord, const wchar_t* endType) {
  Group g;
  // The POLYLINE or INSERT whose parts are being read, or null. For POLYLINE, VERTEX, VERTEX,
  // SEQEND the three that follow become its sub-entities, and SEQEND sets this back to null.
  Object* parent = nullptr;
  for (;;) {
    if (!expectZero(g)) return false;
    // A copy, since g may be moved back into the stream while the type is needed for the rest of
    // the loop.
    const db::Text type = std::get<db::Text>(g.value);
    if (type == endType) {
      if (blockRecord) pairs_.unread(std::move(g));
      return true;
    }
    if (type == L"ENDSEC" || type == L"ENDBLK" || type == L"EOF")
      return fail("line " + std::to_string(pairs_.line()) + ": unexpected " + std::string(type.str().begin(), type.str().end()));
    // The shared buffer serves one object at a time; nothing in it may be relied on after the next
    // readObject.
    ReadObject& r = read_;
    if (!readObject(type, r)) return false;
    uint64_t ownerHandle = r.hasOwner ? r.owner : 0;
    // Looked up before makeObject, which may move the body away and leave the pointer without its
    // group. Without a 67 the entity counts as model space.
    const Group* space = db::findGroup(r.body, 67);
    bool paper = space && space->integer() == 1;
    r.hasOwner = false;
    Object* o = makeObject(r, true);
    if (parent && ((type == L"VERTEX" && parent->type() == L"POLYLINE") ||
                   (type == L"ATTRIB" && parent->type() == L"INSERT") || type == L"SEQEND")) {
      db_.appendSubEntity(*parent, *o);
      if (type == L"SEQEND") parent = nullptr;
      continue;
    }
    parent = nullptr;  // a complex entity without its SEQEND ends here
    // Entities of the spaces join them after the file's ENTITIES section, so that the walk of
    // entities goes model space, the active paper space, then the other layouts.
    if (blockRecord && db::isLayoutBlockName(blockRecord->name())) layoutEntities_.emplace_back(blockRecord->id(), o);
    else if (blockRecord) db_.appendEntity(blockRecord->id(), *o);
    else entities_.push_back({o, ownerHandle}), entitiesInPaper_.push_back(paper);
    // An INSERT has attributes after it only when its 66 is 1, while a POLYLINE is followed by its
    // vertices in any case.
    const Group* follows = o->find(66);
    if (type == L"POLYLINE" || (type == L"INSERT" && follows && follows->integer() == 1)) parent = o;
  }
}

bool DxfReader::readObjects() {
  Group g;
  if (!expectZero(g)) return false;
  while (*g.str() != L"ENDSEC") {
    ReadObject& r = read_;
    if (!readObject(std::get<db::Text>(g.value), r)) return false;
    Object* o = makeObject(r, false);
    // The first object of the section is the root dictionary by DXF convention. If something else
    // comes first, no later dictionary takes its place.
    if (!sawObjects_ && o->type() == L"DICTIONARY") db_.setNamedObjects(o->id());
    sawObjects_ = true;
    if (!expectZero(g)) return false;
  }
  return true;
}

void DxfReader::finish() {
  // Every section has been read, so an owner defined further on in the file can be found by its
  // handle now.
  for (auto& [object, owner] : owners_) object->setOwner(db_.idOf(owner));
  // What is done with gives its room to the lists the spaces' entities join.
  std::vector<std::pair<Object*, uint64_t>>().swap(owners_);
  ObjectId model = db_.findRecord(db::TableKind::Block, L"*Model_Space");
  ObjectId paper = db_.findRecord(db::TableKind::Block, L"*Paper_Space");
  if (!model.isNull() && !paper.isNull()) db_.setSpaces(model, paper);
  db_.completeStandardContents();
  // Looked up this late because the text style table may follow the dimension styles. A name that
  // matches no style leaves the 340 as it is.
  for (auto& [dimStyle, name] : stylesByName_)
    if (const Object* style = db_.get(db_.findRecord(db::TableKind::TextStyle, name)))
      dimStyle->set(340, db::HandleRef{style->handle()});
  // An owner that is a block record decides where the entity goes; failing that, its paper flag
  // picks the active paper space or model space. The two lists were filled together, so one index
  // serves both.
  for (size_t i = 0; i < entities_.size(); ++i) {
    const DeferredEntity& e = entities_[i];
    Object* owner = db_.byHandle(e.owner);
    ObjectId record = owner && owner->type() == L"BLOCK_RECORD" ? owner->id()
                      : entitiesInPaper_[i]                        ? db_.paperSpace()
                                                                   : db_.modelSpace();
    db_.appendEntity(record, *e.object);
  }
  for (auto& [record, entity] : layoutEntities_) db_.appendEntity(record, *entity);
}

bool startsWith(const std::string& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::string_view(bytes).substr(0, prefix.size()) == prefix;
}

}  // namespace

std::unique_ptr<db::Database> readDxf(std::istream& in, const std::string& systemCodepage, std::string* error) {
  // Enough bytes for the tests below. A shorter file sets the stream's end and fail flags, so head
  // is cut to what was read and the flags are cleared before going back to the start.
  std::string head(22, '\0');
  in.read(head.data(), std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  in.clear();
  in.seekg(0);
  if (startsWith(head, "AutoCAD Binary DXF")) {
    if (error) *error = "this is a binary DXF file; only ASCII DXF can be read (save it as ASCII DXF)";
    return nullptr;
  }
  // A DWG file starts with a version code such as AC1032 followed by binary data. Text that merely
  // begins that way would have a line break within the first 22 bytes.
  if (head.size() >= 6 && startsWith(head, "AC") && std::isdigit((unsigned char)head[2]) &&
      head.find('\n') == std::string::npos) {
    if (error) *error = "this is a DWG file; only ASCII DXF can be read (save it as DXF)";
    return nullptr;
  }
  // Either a byte order mark or a zero among the first two bytes: the digit 0 in UTF-16 is 30 00
  // or 00 30, depending on byte order.
  if (startsWith(head, "\xFF\xFE") || startsWith(head, "\xFE\xFF") ||
      (head.size() >= 4 && (head[1] == '\0' || head[0] == '\0') && head.find('\0') < 2)) {
    if (error)
      *error = "this file is UTF-16 text; a DXF file is 8-bit text (save it as ASCII DXF, or convert it to UTF-8)";
    return nullptr;
  }
  // The UTF-8 mark is stepped over, as it would otherwise be part of the first group code.
  if (startsWith(head, "\xEF\xBB\xBF")) in.seekg(3);
  auto db = std::make_unique<db::Database>(db::Database::Empty{});
  // An object takes some 150 bytes of a file or more: room for that many spares rehashing.
  const std::streampos start = in.tellg();
  // Stays 0 when the stream cannot tell its position; then no room is reserved and nothing is read
  // ahead.
  size_t size = 0;
  if (start >= 0) {
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.clear();
    in.seekg(start);
    if (end > start) size = size_t(end - start);
    // For example, 15,000,000 bytes reserve room for 100,000 objects.
    if (size > 0) db->reserveObjects(size / 150);
  }
  DxfReader reader(in, *db);
  reader.setSystemCodepage(systemCodepage);
  // A large file is split into its pairs on another thread while the objects are made.
  constexpr size_t kReadAheadFrom = 4 << 20;
  // The threshold is 4 << 20, that is 4,194,304 bytes.
  if (size >= kReadAheadFrom) reader.readAhead();
  if (!reader.run()) {
    if (error) *error = reader.error;
    return nullptr;
  }
  return db;
}

std::unique_ptr<db::Database> readDxfFile(const std::string& path, const std::string& systemCodepage,
                                          std::string* error) {
  std::error_code ec;
  // Tested first because opening a folder as a stream succeeds on some systems and would fail
  // later with a less helpful message. The error code form does not throw.
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = path + " is a folder, not a drawing: give the path of a .dxf file";
    return nullptr;
  }
  // Binary mode keeps stream positions equal to byte offsets, which the size computed in readDxf
  // needs.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path + " for reading";
    return nullptr;
  }
  std::string message;
  auto db = readDxf(in, systemCodepage, &message);
  if (!db && error) *error = path + ": " + message;
  return db;
}

}  // namespace zyn::io

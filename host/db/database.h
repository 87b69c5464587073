// The drawing database: its objects by id and handle, open and close, the symbol tables,
// dictionaries, model and paper space, and the walk order of entities.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/object.h"
#include "rxdefs.h"

namespace zyn::db {

enum class TableKind { Viewport, Linetype, Layer, TextStyle, View, Ucs, RegApp, DimStyle, Block };
constexpr int kTableCount = 9;

// The table's DXF name ("LAYER", "BLOCK_RECORD") and record type ("LAYER", "BLOCK_RECORD").
const wchar_t* tableName(TableKind kind);
// The name LISP's table functions take ("layer", "block", "ltype", ...), any case.
std::optional<TableKind> tableKindFromLispName(std::wstring_view name);
std::optional<TableKind> tableKindFromDxfName(std::wstring_view name);

// Case-insensitive equality of symbol names.
bool sameSymbolName(std::wstring_view a, std::wstring_view b);
// The block of a layout: *Model_Space, *Paper_Space and the other paper layouts' *Paper_SpaceN.
bool isLayoutBlockName(std::wstring_view name);

// Told of every object made and of every object about to change (opened for write, changed by
// entmod, erased or brought back by entdel), so that undo can take the change back.
class ChangeObserver {
 public:
  virtual ~ChangeObserver() = default;
  virtual void created(const Object& object) = 0;
  virtual void changing(const Object& object) = 0;
};

class Database {
 public:
  // A new drawing with the standard tables, records, spaces, dictionaries and layouts.
  Database();
  struct Empty {};
  // Nothing at all: the DXF reader fills it and then calls completeStandardContents().
  explicit Database(Empty);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Adds whatever a drawing needs and the loaded file did not have.
  void completeStandardContents();

  // --- objects ---
  // The object of an id of this database (erased ones too), or null.
  Object* get(ObjectId id) const;
  ObjectId idOf(uint64_t handle) const;
  Object* byHandle(uint64_t handle) const { return get(idOf(handle)); }
  // A new object; handle 0 takes the next free handle. Null when the handle is taken.
  Object* create(Text type, ObjectId owner, uint64_t handle = 0);
  // Makes room for this many more objects (a file being read says about how many it holds).
  void reserveObjects(size_t count);
  size_t objectSlots() const { return objects_.size(); }
  Object* slot(size_t index) const { return objects_[index].get(); }
  uint64_t handseed() const { return handseed_; }
  void raiseHandseed(uint64_t seed) {
    if (seed > handseed_) handseed_ = seed;
  }

  // --- open and close ---
  // Several readers at once, or one writer; erased objects only with openErased.
  Acad::ErrorStatus open(Object*& out, ObjectId id, OpenMode mode, bool openErased = false);
  Acad::ErrorStatus close(Object* object);
  Acad::ErrorStatus upgradeOpen(Object* object);

  // --- symbol tables ---
  ObjectId table(TableKind kind) const { return tables_[int(kind)]; }
  void setTable(TableKind kind, ObjectId id) { tables_[int(kind)] = id; }
  ObjectId findRecord(TableKind kind, std::wstring_view name) const;  // not erased; null if none
  // Adds a record of that name with the given groups (normalised by the record's table).
  ObjectId addRecord(TableKind kind, const std::wstring& name, const Groups& groups = {},
                     std::wstring* error = nullptr);

  // --- blocks, spaces, dictionaries ---
  ObjectId modelSpace() const { return modelSpace_; }
  ObjectId paperSpace() const { return paperSpace_; }
  void setSpaces(ObjectId model, ObjectId paper) { modelSpace_ = model, paperSpace_ = paper; }
  ObjectId namedObjects() const { return namedObjects_; }
  void setNamedObjects(ObjectId id) { namedObjects_ = id; }
  ObjectId groupDictionary() const;
  // A new block record with its BLOCK and ENDBLK.
  ObjectId addBlock(const std::wstring& name, const Groups& blockGroups, std::wstring* error);
  ObjectId dictionaryGet(ObjectId dictionary, std::wstring_view key) const;
  void dictionarySet(ObjectId dictionary, const std::wstring& key, ObjectId value, bool hardOwner = false);
  // A new dictionary owned by owner (the named-object dictionary when owner is null).
  ObjectId addDictionary(ObjectId owner);
  // The extension dictionary of an object, made when missing.
  ObjectId extensionDictionary(Object& object, bool create);

  // --- entities ---
  // Puts a new entity into a block record (model space, paper space or a block definition).
  void appendEntity(ObjectId blockRecord, Object& entity);
  // Puts a vertex, attribute or SEQEND behind the others of a complex entity.
  void appendSubEntity(Object& parent, Object& sub);
  // The entity walk of entnext: model and paper space entities in the order they were made,
  // each followed by its vertices or attributes and its SEQEND; erased entities are skipped.
  ObjectId firstEntity() const;
  ObjectId nextEntity(ObjectId id) const;
  ObjectId lastEntity() const;  // the last main entity that is not erased
  bool isInSpace(const Object& entity) const;  // owned by a layout's block (or a sub of such)
  // Model space, paper space or the block of another paper layout.
  bool isLayoutBlock(ObjectId blockRecord) const;

  // --- what a file carries beside the objects ---
  std::vector<std::pair<std::wstring, Groups>>& header() { return header_; }
  const Groups* headerVariable(std::wstring_view name) const;
  void setHeaderVariable(const std::wstring& name, Groups groups);
  std::vector<Groups>& classes() { return classes_; }
  // Sections of a file the database has no objects for (THUMBNAILIMAGE), by name, as read.
  std::vector<std::pair<std::wstring, Groups>> otherSections;
  std::wstring codepage = L"ANSI_936";  // $DWGCODEPAGE

  uint64_t serial() const { return serial_; }

  // Who hears of changes (the editor's undo log), or null.
  ChangeObserver* changeObserver = nullptr;
  void noteChanging(const Object& object) const {
    if (changeObserver) changeObserver->changing(object);
  }

  // The toolkit's AcDbDatabase of this drawing, made when first asked for.
  std::shared_ptr<void> facade;
  // entmake's unfinished block definition or complex entity.
  std::shared_ptr<void> entmakeState;
  // Where tblnext goes on in each table: the index of the next record to look at.
  size_t tableCursor[kTableCount] = {};

 private:
  void createStandardContents();
  ObjectId makeTable(TableKind kind);
  ObjectId makeLayout(const std::wstring& name, ObjectId blockRecord, int tabOrder);
  ObjectId addBlockRecord(const std::wstring& name, const Groups& blockGroups, std::wstring* error);

  const TypeSpec* typeSpecOf(const Text& type);

  uint64_t serial_;
  // The tables of the types made last: a file makes its objects of a few types.
  std::vector<std::pair<Text, const TypeSpec*>> recentSpecs_;
  size_t nextRecentSpec_ = 0;
  std::vector<std::unique_ptr<Object>> objects_;
  std::unordered_map<uint64_t, uint32_t> byHandle_;
  uint64_t handseed_ = 1;
  ObjectId tables_[kTableCount];
  ObjectId modelSpace_, paperSpace_, namedObjects_;
  std::vector<ObjectId> walk_;  // main entities of model and paper space in creation order
  std::vector<std::pair<std::wstring, Groups>> header_;
  std::vector<Groups> classes_;
};

}  // namespace zyn::db

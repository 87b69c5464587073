// What every drawing has: the tables and their standard records, model and paper space with
// their layouts, the named-object dictionary with the group and layout dictionaries.
#include "db/database.h"

namespace zyn::db {

namespace {

Groups pt(int code, double x, double y) { return {Group(code, Point3{x, y, 0}, true)}; }

void append(Groups& to, Groups more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

ObjectId Database::makeLayout(const std::wstring& name, ObjectId blockRecord, int tabOrder) {
  ObjectId layouts = dictionaryGet(namedObjects_, L"ACAD_LAYOUT");
  Object* layout = create(L"LAYOUT", layouts);
  Groups& b = layout->body();
  b = {Group(100, std::wstring(L"AcDbPlotSettings")), Group(1, std::wstring()),
       Group(2, std::wstring(L"none_device")), Group(4, std::wstring()), Group(6, std::wstring())};
  for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) b.emplace_back(code, 0.0);
  append(b, {Group(142, 1.0), Group(143, 1.0), Group(70, int32_t(688)), Group(72, int32_t(0)),
             Group(73, int32_t(0)), Group(74, int32_t(5)), Group(7, std::wstring()), Group(75, int32_t(16)),
             Group(147, 1.0), Group(148, 0.0), Group(149, 0.0), Group(100, std::wstring(L"AcDbLayout")),
             Group(1, name), Group(70, int32_t(1)), Group(71, int32_t(tabOrder))});
  append(b, pt(10, 0, 0));
  append(b, pt(11, 12, 9));
  append(b, {Group(12, Point3{}), Group(14, Point3{1e20, 1e20, 1e20}), Group(15, Point3{-1e20, -1e20, -1e20}),
             Group(146, 0.0), Group(13, Point3{}), Group(16, Point3{1, 0, 0}), Group(17, Point3{0, 1, 0}),
             Group(76, int32_t(0))});
  Object* record = get(blockRecord);
  b.emplace_back(330, HandleRef{record ? record->handle() : 0});
  layout->reactors().push_back(get(layouts)->handle());
  dictionarySet(layouts, name, layout->id());
  if (record) record->set(340, HandleRef{layout->handle()});
  return layout->id();
}

void Database::createStandardContents() {
  Object* named = create(L"DICTIONARY", {});
  normalise(*findTypeSpec(L"DICTIONARY"), {}, named->body(), nullptr);
  namedObjects_ = named->id();
  for (int k = 0; k < kTableCount; ++k) makeTable(TableKind(k));
  completeStandardContents();
}

void Database::completeStandardContents() {
  if (namedObjects_.isNull()) {
    Object* named = create(L"DICTIONARY", {});
    normalise(*findTypeSpec(L"DICTIONARY"), {}, named->body(), nullptr);
    namedObjects_ = named->id();
  }
  for (int k = 0; k < kTableCount; ++k)
    if (tables_[k].isNull()) makeTable(TableKind(k));

  if (findRecord(TableKind::Viewport, L"*Active").isNull()) {
    Groups g = {Group(70, int32_t(0))};
    append(g, pt(10, 0, 0));
    append(g, pt(11, 1, 1));
    append(g, pt(12, 0, 0));
    append(g, pt(13, 0, 0));
    append(g, pt(14, 0.5, 0.5));
    append(g, pt(15, 0.5, 0.5));
    append(g, {Group(16, Point3{0, 0, 1}), Group(17, Point3{}), Group(40, 10.0), Group(41, 1.0), Group(42, 50.0),
               Group(43, 0.0), Group(44, 0.0), Group(50, 0.0), Group(51, 0.0), Group(71, int32_t(0)),
               Group(72, int32_t(100)), Group(73, int32_t(1)), Group(74, int32_t(3)), Group(75, int32_t(0)),
               Group(76, int32_t(0)), Group(77, int32_t(0)), Group(78, int32_t(0))});
    addRecord(TableKind::Viewport, L"*Active", g);
  }
  for (const wchar_t* name : {L"ByBlock", L"ByLayer"})
    if (findRecord(TableKind::Linetype, name).isNull()) addRecord(TableKind::Linetype, name);
  if (findRecord(TableKind::Linetype, L"Continuous").isNull())
    addRecord(TableKind::Linetype, L"Continuous", {Group(3, std::wstring(L"Solid line"))});
  if (findRecord(TableKind::Layer, L"0").isNull()) addRecord(TableKind::Layer, L"0");
  if (findRecord(TableKind::TextStyle, L"Standard").isNull()) addRecord(TableKind::TextStyle, L"Standard");
  if (findRecord(TableKind::RegApp, L"ACAD").isNull()) addRecord(TableKind::RegApp, L"ACAD");
  if (findRecord(TableKind::DimStyle, L"Standard").isNull())
    addRecord(TableKind::DimStyle, L"Standard", {Group(70, int32_t(0))});

  if (modelSpace_.isNull()) modelSpace_ = findRecord(TableKind::Block, L"*Model_Space");
  if (modelSpace_.isNull()) modelSpace_ = addBlockRecord(L"*Model_Space", {}, nullptr);
  if (paperSpace_.isNull()) paperSpace_ = findRecord(TableKind::Block, L"*Paper_Space");
  if (paperSpace_.isNull()) paperSpace_ = addBlockRecord(L"*Paper_Space", {}, nullptr);

  // Every block record has its BLOCK and ENDBLK (a file may lack them).
  if (Object* blocks = get(tables_[int(TableKind::Block)])) {
    for (ObjectId id : blocks->children()) {
      Object* record = get(id);
      if (!record) continue;
      if (record->blockBegin.isNull()) {
        Object* begin = create(L"BLOCK", id);
        normalise(*findTypeSpec(L"BLOCK"), {Group(2, record->name()), Group(3, record->name())}, begin->body(), nullptr);
        record->blockBegin = begin->id();
      }
      if (record->blockEnd.isNull()) {
        Object* end = create(L"ENDBLK", id);
        normalise(*findTypeSpec(L"ENDBLK"), {}, end->body(), nullptr);
        record->blockEnd = end->id();
      }
    }
  }
  if (groupDictionary().isNull()) dictionarySet(namedObjects_, L"ACAD_GROUP", addDictionary({}));
  if (dictionaryGet(namedObjects_, L"ACAD_LAYOUT").isNull()) {
    dictionarySet(namedObjects_, L"ACAD_LAYOUT", addDictionary({}));
    makeLayout(L"Model", modelSpace_, 0);
    makeLayout(L"Layout1", paperSpace_, 1);
  }
  if (!headerVariable(L"$ACADVER")) setHeaderVariable(L"$ACADVER", {Group(1, std::wstring(L"AC1015"))});
}

}  // namespace zyn::db

// Dictionaries, records and groups made through the object interface: read back, replaced,
// and found by ezdxf in the saved drawing.
#include <gtest/gtest.h>

#include "acutads.h"
#include "dbdict.h"
#include "dbgroup.h"
#include "dbxrecrd.h"
#include "api/drawing_files.h"
#include "ezdxf_check.h"
#include "object_test_support.h"
#include "test_support.h"

namespace zyn {
namespace {

using test::ezdxfFinds;

// A record of one text and one real under key in the entity's extension dictionary.
Acad::ErrorStatus putRecord(AcDbObjectId entity, const wchar_t* key, const wchar_t* text, double real) {
  AcDbObject* o = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(o, entity, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  o->createExtensionDictionary();  // an existing one is fine
  AcDbObjectId dictId = o->extensionDictionary();
  o->close();
  AcDbDictionary* dict = nullptr;
  if ((es = acdbOpenObject(dict, dictId, AcDb::kForWrite)) != Acad::eOk) return es;
  auto* record = new AcDbXrecord;
  AcDbObjectId recordId;
  es = dict->setAt(key, record, recordId);
  dict->close();
  if (es != Acad::eOk) {
    delete record;
    return es;
  }
  resbuf* chain = acutNewRb(1);
  chain->resval.rstring = acutNewString(text);
  chain->rbnext = acutNewRb(40);
  chain->rbnext->resval.rreal = real;
  es = record->setFromRbChain(*chain);
  acutRelRb(chain);
  record->close();
  return es;
}

// The text of the record under key, or "" when there is none.
std::wstring recordText(AcDbObjectId entity, const wchar_t* key) {
  AcDbObject* o = nullptr;
  if (acdbOpenObject(o, entity, AcDb::kForRead) != Acad::eOk) return L"";
  AcDbObjectId dictId = o->extensionDictionary();
  o->close();
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return L"";
  AcDbXrecord* record = nullptr;
  Acad::ErrorStatus es = dict->getAt(key, record, AcDb::kForRead);
  dict->close();
  if (es != Acad::eOk) return L"";
  resbuf* chain = nullptr;
  record->rbChain(&chain);
  record->close();
  std::wstring text = chain && chain->restype == 1 ? chain->resval.rstring : L"";
  acutRelRb(chain);
  return text;
}

TEST(Dictionaries, RecordsUnderAnEntitysExtensionDictionary) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObjectId line = test::appendToModelSpace(new AcDbLine({0, 0, 0}, {5, 0, 0}));
  AcutAllocCounts before = acutLiveAllocations();
  ASSERT_EQ(putRecord(line, L"ZYN", L"first", 1.5), Acad::eOk);
  EXPECT_EQ(recordText(line, L"zyn"), L"first") << "keys compare without case";
  ASSERT_EQ(putRecord(line, L"ZYN", L"second", 2.5), Acad::eOk) << "the dictionary exists already";
  EXPECT_EQ(recordText(line, L"ZYN"), L"second") << "a second record under the key replaces the first";
  EXPECT_EQ(recordText(line, L"OTHER"), L"");
  AcutAllocCounts after = acutLiveAllocations();
  EXPECT_EQ(after.nodes, before.nodes);
  EXPECT_EQ(after.strings, before.strings);

  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, line, AcDb::kForRead), Acad::eOk);
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, o->extensionDictionary(), AcDb::kForRead), Acad::eOk);
  o->close();
  EXPECT_EQ(dict->numEntries(), 1u) << "the replaced record is gone";
  AcDbDictionaryIterator* it = dict->newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_STREQ(it->name(), L"ZYN");
  EXPECT_FALSE(it->next());
  delete it;
  dict->close();

  test::TempDir dir;
  std::string path = (dir / "records.dxf").string();
  std::string error;
  ASSERT_TRUE(saveDxf(h.host(), path, &error)) << error;
  EXPECT_TRUE(ezdxfFinds(path, R"({"xrecords": {"ZYN": [[1, "second"], [40, 2.5]]}})", dir));
}

TEST(Dictionaries, NamedAndAnonymousGroups) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbObjectId a = test::appendToModelSpace(new AcDbLine({0, 0, 0}, {5, 0, 0}));
  AcDbObjectId b = test::appendToModelSpace(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1));
  AcDbDictionary* groups = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
  auto* group = new AcDbGroup(L"WALLS");
  AcDbObjectId groupId;
  ASSERT_EQ(groups->setAt(L"WALLS", group, groupId), Acad::eOk);
  auto* anonymous = new AcDbGroup(L"*U");
  AcDbObjectId anonymousId;
  ASSERT_EQ(groups->setAt(L"*U", anonymous, anonymousId), Acad::eOk);
  EXPECT_TRUE(groups->has(L"*A1")) << "the first anonymous group name";
  groups->close();
  ASSERT_EQ(group->append(a), Acad::eOk);
  ASSERT_EQ(group->append(b), Acad::eOk);
  EXPECT_EQ(group->append(a), Acad::eAlreadyInGroup);
  EXPECT_EQ(group->numEntries(), 2u);
  AcDbObjectIdArray members;
  ASSERT_EQ(group->allEntityIds(members), 2u);
  EXPECT_EQ(members[0], a) << "members keep the order they were added in";
  EXPECT_EQ(members[1], b);
  group->close();
  EXPECT_TRUE(anonymous->isAnonymous());
  anonymous->close();

  test::TempDir dir;
  std::string path = (dir / "groups.dxf").string();
  std::string error;
  ASSERT_TRUE(saveDxf(h.host(), path, &error)) << error;
  EXPECT_TRUE(ezdxfFinds(path, R"({"groups": {"WALLS": {"members": ["LINE", "CIRCLE"], "description": "WALLS"}}})", dir));
}

}  // namespace
}  // namespace zyn

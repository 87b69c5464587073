// Open and close rules of database objects.
#include <gtest/gtest.h>

#include "db_test_util.h"

namespace zyn::db {
namespace {

using namespace zyn::db::test;

Object* aLine(Database& db) {
  return make(db, {str(0, L"LINE"), pt(10, 0, 0), pt(11, 1, 1)});
}

TEST(OpenClose, ReadersShareAWriterIsAlone) {
  Database db;
  Object* line = aLine(db);
  ASSERT_NE(line, nullptr);
  Object *a = nullptr, *b = nullptr, *w = nullptr;
  EXPECT_EQ(db.open(a, line->id(), OpenMode::ForRead), Acad::eOk);
  EXPECT_EQ(db.open(b, line->id(), OpenMode::ForRead), Acad::eOk);  // several readers at once
  EXPECT_EQ(db.open(w, line->id(), OpenMode::ForWrite), Acad::eWasOpenForRead);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(db.close(a), Acad::eOk);
  EXPECT_EQ(db.close(b), Acad::eOk);
  EXPECT_EQ(db.open(w, line->id(), OpenMode::ForWrite), Acad::eOk);  // no reader left
  Object* second = nullptr;
  EXPECT_EQ(db.open(second, line->id(), OpenMode::ForWrite), Acad::eWasOpenForWrite);  // second write refused
  EXPECT_EQ(db.open(second, line->id(), OpenMode::ForRead), Acad::eWasOpenForWrite);
  EXPECT_EQ(db.close(w), Acad::eOk);
  EXPECT_EQ(db.close(w), Acad::eNotOpenForRead);  // closing twice is a fault the caller hears of
}

TEST(OpenClose, ErasedObjectsAreRefusedUnlessAskedFor) {
  Database db;
  Object* line = aLine(db);
  ASSERT_TRUE(entdel(db, line->id()));
  Object* o = nullptr;
  EXPECT_EQ(db.open(o, line->id(), OpenMode::ForRead), Acad::eWasErased);
  EXPECT_EQ(db.open(o, line->id(), OpenMode::ForRead, true), Acad::eOk);
  db.close(o);
  EXPECT_EQ(db.open(o, ObjectId{}, OpenMode::ForRead), Acad::eNullObjectId);
}

TEST(OpenClose, AWriteBecomesVisibleToEntgetAtClose) {
  Database db;
  Object* line = aLine(db);
  Object* w = nullptr;
  ASSERT_EQ(db.open(w, line->id(), OpenMode::ForWrite), Acad::eOk);
  w->find(8)->value = std::wstring(L"WALL");
  // While open for write the data is not given out, as the host refuses it.
  EXPECT_FALSE(entget(db, line->id()).has_value());
  // Nor may entmod or entdel touch it.
  EXPECT_EQ(entmod(db, {ref(-1, line), str(8, L"X")}).outcome, EntityResult::Refused);
  EXPECT_FALSE(entdel(db, line->id()));
  db.close(w);
  auto data = entget(db, line->id());
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(*findGroup(*data, 8)->str(), L"WALL");
}

TEST(OpenClose, UpgradeNeedsTheOnlyReader) {
  Database db;
  Object* line = aLine(db);
  Object *a = nullptr, *b = nullptr;
  db.open(a, line->id(), OpenMode::ForRead);
  db.open(b, line->id(), OpenMode::ForRead);
  EXPECT_EQ(db.upgradeOpen(a), Acad::eWasOpenForRead);
  db.close(b);
  EXPECT_EQ(db.upgradeOpen(a), Acad::eOk);
  EXPECT_TRUE(a->isOpenForWrite());
  db.close(a);
  EXPECT_FALSE(line->isOpen());
}

TEST(Handles, NewObjectsTakeFreshHandlesAndIdsResolveOnlyInTheirDatabase) {
  Database one, two;
  Object* a = aLine(one);
  Object* b = aLine(one);
  EXPECT_NE(a->handle(), b->handle());
  EXPECT_EQ(one.idOf(a->handle()), a->id());
  EXPECT_EQ(two.get(a->id()), nullptr);  // an id of another drawing names nothing here
  EXPECT_GT(one.handseed(), b->handle());
}

}  // namespace
}  // namespace zyn::db

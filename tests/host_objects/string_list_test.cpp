// CStringList: adding at both ends, walking by position, finding and removing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxcoll.h"

namespace {

std::vector<std::wstring> contents(const CStringList& list) {
  std::vector<std::wstring> out;
  for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p).GetString());
  return out;
}

TEST(StringList, AddWalkFindAndRemove) {
  CStringList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail(L"B");
  list.AddTail(CString(L"C"));
  list.AddHead(L"A");
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(contents(list), (std::vector<std::wstring>{L"A", L"B", L"C"}));

  POSITION b = list.Find(L"B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(list.GetAt(b), CString(L"B"));
  EXPECT_EQ(list.Find(L"b"), nullptr) << "the comparison is exact";
  EXPECT_EQ(list.Find(L"A", list.GetHeadPosition()), nullptr) << "the search starts after the position";
  EXPECT_EQ(list.FindIndex(2), list.GetTailPosition());
  EXPECT_EQ(list.FindIndex(3), nullptr);

  list.InsertAfter(b, L"B2");
  list.RemoveAt(b);
  EXPECT_EQ(contents(list), (std::vector<std::wstring>{L"A", L"B2", L"C"}));
  POSITION last = list.GetTailPosition();
  EXPECT_EQ(list.GetPrev(last), CString(L"C"));
  EXPECT_EQ(list.GetAt(last), CString(L"B2"));
  EXPECT_EQ(list.RemoveHead(), CString(L"A"));
  EXPECT_EQ(list.RemoveTail(), CString(L"C"));
  EXPECT_EQ(list.GetCount(), 1);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(StringList, MergingKeepsTheFirstOfEachString) {
  // The toolkit's merge: append each string of src that dst does not hold yet.
  CStringList dst, src;
  for (const wchar_t* s : {L"A", L"B"}) dst.AddTail(s);
  for (const wchar_t* s : {L"B", L"C", L"C", L"a"}) src.AddTail(s);
  for (POSITION p = src.GetHeadPosition(); p;) {
    const CString& s = src.GetNext(p);
    if (!dst.Find(s)) dst.AddTail(s);
  }
  EXPECT_EQ(contents(dst), (std::vector<std::wstring>{L"A", L"B", L"C", L"a"}));
}

}  // namespace

// CKxResbufBase and CKxResbuf as a sibling module uses them: nodes from values, chains from
// pairs, indexed access, lookup by group code, and who releases what.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "toolkit_test_support.h"

namespace zyn::test {
namespace {

// A chain of count RTSHORT nodes holding 0, 1, 2, ...
resbuf* numbered(int count) {
  resbuf* head = nullptr;
  for (int i = count - 1; i >= 0; --i) {
    resbuf* node = acutNewRb(RTSHORT);
    node->resval.rint = static_cast<short>(i);
    node->rbnext = head;
    head = node;
  }
  return head;
}

resbuf* stringNode(int code, const wchar_t* text) {
  resbuf* node = acutNewRb(code);
  node->resval.rstring = acutNewString(text);
  return node;
}

class ResbufTest : public ToolkitTest {};

TEST_F(ResbufTest, NodesHoldTheTypeAndValueTheyAreBuiltFrom) {
  CKxResbufBase shortNode(70000);  // 70000 = 0x11170: the low 16 bits are 0x1170 = 4464
  EXPECT_EQ(shortNode.restype, RTSHORT);
  EXPECT_EQ(shortNode.resval.rint, 4464);
  CKxResbufBase longNode(123456L);
  EXPECT_EQ(longNode.restype, RTLONG);
  EXPECT_EQ(longNode.resval.rlong, 123456);
  CKxResbufBase real(2.5);
  EXPECT_EQ(real.restype, RTREAL);
  EXPECT_EQ(real.resval.rreal, 2.5);
  ads_name name = {11, 22};
  CKxResbufBase ename(name);
  EXPECT_EQ(ename.restype, RTENAME);
  EXPECT_EQ(ename.resval.rlname[0], 11);
  EXPECT_EQ(ename.resval.rlname[1], 22);
  const ads_point p = {1, 2, 3};
  CKxResbufBase point(p);
  EXPECT_EQ(point.restype, RT3DPOINT);
  EXPECT_EQ(point.resval.rpoint[Z], 3.0);
  for (const CKxResbufBase* node : {&shortNode, &longNode, &real, &ename, &point}) EXPECT_EQ(node->rbnext, nullptr);
}

TEST_F(ResbufTest, EqualityIsOfTheRawNode) {
  EXPECT_TRUE(CKxResbufBase(7) == CKxResbufBase(7));
  EXPECT_FALSE(CKxResbufBase(7) != CKxResbufBase(7));
  EXPECT_TRUE(CKxResbufBase(7) != CKxResbufBase(8));
  EXPECT_TRUE(CKxResbufBase(7) != CKxResbufBase(7L));  // same number, another type
  CKxResbufBase a(L"WALL"), b(L"WALL");
  EXPECT_TRUE(a != b);  // each holds its own copy: the pointers differ
  CKxResbufBase copy(a);
  EXPECT_TRUE(copy == a);  // a raw copy shares the pointer
  EXPECT_EQ(copy.resval.rstring, a.resval.rstring);
  CKxResbufBase linked(7);
  resbuf other{};
  linked.rbnext = &other;
  EXPECT_TRUE(linked != CKxResbufBase(7));  // the link is part of the node
  a.FreeString();
  b.FreeString();
}

TEST_F(ResbufTest, AStringNodeCopiesWithTheHostAllocatorAndFreeStringGivesItBack) {
  EXPECT_TRUE(leavesNothingLive([] {
    const AcutAllocCounts before = acutLiveAllocations();
    CKxResbufBase node(L"墙线");
    EXPECT_EQ(acutLiveAllocations().strings, before.strings + 1);  // the host's string, not malloc's
    EXPECT_STREQ(node.resval.rstring, L"墙线");
    node.FreeString();
  }));
  EXPECT_TRUE(leavesNothingLive([] {
    CKxResbufBase number(5);
    number.resval.rint = 0x1234;
    number.FreeString();  // not a string: nothing is released
    EXPECT_EQ(number.resval.rint, 0x1234);
    CKxResbufBase none(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(none.resval.rstring, nullptr);
    none.FreeString();
  }));
}

TEST_F(ResbufTest, NewAndDeleteGoThroughTheHostAndReleaseTheString) {
  EXPECT_TRUE(leavesNothingLive([] {
    CKxResbufBase* node = new CKxResbufBase(L"LINE");
    resbuf& asNode = *node;
    EXPECT_EQ(asNode.restype, RTSTR);
    delete node;  // acutRelRb: the node and its string
  }));
}

TEST_F(ResbufTest, AssignmentCopiesTheWholeNode) {
  resbuf source{};
  resbuf next{};
  source.rbnext = &next;
  source.restype = RTREAL;
  source.resval.rreal = 4.5;
  CKxResbufBase node;
  node = source;
  EXPECT_EQ(node.rbnext, &next);
  EXPECT_EQ(node.restype, RTREAL);
  EXPECT_EQ(node.resval.rreal, 4.5);
}

TEST_F(ResbufTest, PairsBuildAChainThatTheListOwns) {
  EXPECT_TRUE(leavesNothingLive([] {
    CKxResbuf list(RTDXF0, L"LINE", 8, L"WALL", 0);
    ASSERT_EQ(list.Length(), 2);
    EXPECT_EQ(list[0].restype, 0);  // RTDXF0 stands for the group code 0
    EXPECT_STREQ(list[0].resval.rstring, L"LINE");
    EXPECT_EQ(list[1].restype, 8);
    EXPECT_STREQ(list[1].resval.rstring, L"WALL");
  }));
  CKxResbuf empty(0);
  EXPECT_TRUE(!empty);
  EXPECT_EQ(empty.Length(), 0);
}

TEST_F(ResbufTest, GetDxfDataCopiesTheFirstValueOfTheCode) {
  CKxResbuf list(RTDXF0, L"LINE", 8, L"WALL", 8, L"SECOND", 0);
  wchar_t layer[16] = L"";
  EXPECT_TRUE(list.GetDxfData(8, layer));
  EXPECT_STREQ(layer, L"WALL");  // the first node of the code
  short colour = 42;
  EXPECT_TRUE(list.GetDxfData(62, &colour));  // no node: true, the default stays
  EXPECT_EQ(colour, 42);
}

TEST_F(ResbufTest, GetDxfDataTakesTheValueTypeFromTheCodeRange) {
  CKxResbuf list(true);
  resbuf* point = acutNewRb(10);
  point->resval.rpoint[X] = 1, point->resval.rpoint[Y] = 2, point->resval.rpoint[Z] = 3;
  resbuf* real = acutNewRb(40);
  real->resval.rreal = 2.5;
  resbuf* colour = acutNewRb(62);
  colour->resval.rint = -7;
  resbuf* count = acutNewRb(90);
  count->resval.rlong = 100000;
  resbuf* owner = acutNewRb(330);
  owner->resval.rlname[0] = 5, owner->resval.rlname[1] = 6;
  resbuf* xreal = acutNewRb(1040);
  xreal->resval.rreal = -1.25;
  resbuf* xlong = acutNewRb(1071);
  xlong->resval.rlong = -3;
  resbuf* typed = acutNewRb(RTSHORT);
  typed->resval.rint = 9;
  for (resbuf* node : {point, real, colour, count, owner, xreal, xlong, typed}) list.Append(node);
  list.Append(stringNode(1000, L"xdata text"));

  ads_point p = {0, 0, 0};
  EXPECT_TRUE(list.GetDxfData(10, p));
  EXPECT_EQ(p[Z], 3.0);
  double r = 0;
  EXPECT_TRUE(list.GetDxfData(40, &r));
  EXPECT_EQ(r, 2.5);
  // A 16-bit value writes two bytes only: the rest of a wider variable stays as it was.
  int32_t wide = 0x7F7F0000;
  EXPECT_TRUE(list.GetDxfData(62, &wide));
  EXPECT_EQ(static_cast<short>(wide & 0xFFFF), -7);
  EXPECT_EQ(wide >> 16, 0x7F7F);
  int32_t n = 0;
  EXPECT_TRUE(list.GetDxfData(90, &n));
  EXPECT_EQ(n, 100000);
  ads_name name = {0, 0};
  EXPECT_TRUE(list.GetDxfData(330, name));
  EXPECT_EQ(name[1], 6);
  EXPECT_TRUE(list.GetDxfData(1040, &r));
  EXPECT_EQ(r, -1.25);
  EXPECT_TRUE(list.GetDxfData(1071, &n));
  EXPECT_EQ(n, -3);
  short s = 0;
  EXPECT_TRUE(list.GetDxfData(RTSHORT, &s));  // above 1071 the code is a result type
  EXPECT_EQ(s, 9);
  wchar_t text[32] = L"";
  EXPECT_TRUE(list.GetDxfData(1000, text));
  EXPECT_STREQ(text, L"xdata text");
}

TEST_F(ResbufTest, GetDxfDataRefusesCodesOfNoValueType) {
  CKxResbuf list(true);
  list.Append(acutNewRb(-3));
  list.Append(acutNewRb(RTLB));
  char untouched[32];
  std::memset(untouched, 'u', sizeof untouched);
  EXPECT_FALSE(list.GetDxfData(-3, untouched));    // of the negative codes only -1 is read
  EXPECT_FALSE(list.GetDxfData(RTLB, untouched));  // a result type without a value
  EXPECT_EQ(untouched[0], 'u');
}

TEST_F(ResbufTest, GetDxfDataReadsTheEntityNameOfAnEntityList) {
  ASSERT_EQ(eval("(progn (command \"line\" '(0 0) '(3 4) \"\") (princ))"), "");
  ads_name last = {0, 0};
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  CKxResbuf data(acdbEntGet(last));
  ads_name found = {0, 0};
  EXPECT_TRUE(data.GetDxfData(-1, found));
  EXPECT_TRUE(ads_name_equal(found, last));
  data.RelRb();  // adopted: released by the caller
  EXPECT_TRUE(!data);
}

TEST_F(ResbufTest, IndexingMovesTheCursorForwardOrFromTheHead) {
  CKxResbuf list(true);
  list.Append(numbered(5));
  EXPECT_EQ(list[3].resval.rint, 3);
  EXPECT_EQ(list[4].resval.rint, 4);
  EXPECT_EQ(list[1].resval.rint, 1);
  list[2].resval.rint = 20;  // a reference into the chain
  EXPECT_EQ(list[2].resval.rint, 20);
  EXPECT_EQ(list[0].resval.rint, 0);
}

TEST_F(ResbufTest, AnIndexOutsideTheListHarmsNothing) {
  EXPECT_TRUE(leavesNothingLive([] {
    CKxResbuf list(true);
    list.Append(numbered(3));
    EXPECT_EQ(list[1].resval.rint, 1);
    for (int index : {3, 100, -1}) {
      resbuf& outside = list[index];
      EXPECT_EQ(outside.restype, RTNONE) << index;
      EXPECT_EQ(outside.rbnext, nullptr) << index;
      outside.resval.rint = 99;  // writes into no chain
    }
    EXPECT_EQ(list[2].resval.rint, 2);
    EXPECT_EQ(list.Length(), 3);
    CKxResbuf empty(true);
    EXPECT_EQ(empty[0].restype, RTNONE);
  }));
}

TEST_F(ResbufTest, AppendLinksBehindTheLastNode) {
  CKxResbuf list(true);
  resbuf* first = numbered(1);
  list.Append(first);
  EXPECT_EQ(static_cast<resbuf*>(list), first);  // on an empty list: the head
  EXPECT_EQ(&list[0], first);
  list.Append(numbered(2));
  EXPECT_EQ(list.Length(), 3);
  EXPECT_EQ(list[2].resval.rint, 1);
}

TEST_F(ResbufTest, OwnershipFollowsTheConstructor) {
  // Built from pairs or appended to an owning list: released by the destructor.
  EXPECT_TRUE(leavesNothingLive([] { CKxResbuf list(1, L"a", 2, L"b", 0); }));
  EXPECT_TRUE(leavesNothingLive([] {
    CKxResbuf list;
    list.Append(numbered(4));
  }));
  // Adopted: the destructor leaves the chain to its owner.
  resbuf* chain = numbered(3);
  const AcutAllocCounts before = acutLiveAllocations();
  { CKxResbuf adopted(chain); }
  EXPECT_EQ(acutLiveAllocations().nodes, before.nodes);
  acutRelRb(chain);
  // Not releasing: the caller keeps the chain.
  resbuf* kept = numbered(2);
  { CKxResbuf list(false);
    list.Append(kept); }
  EXPECT_EQ(kept->rbnext->resval.rint, 1);
  acutRelRb(kept);
}

TEST_F(ResbufTest, ACopyIsRefusedAndOwnsNothing) {
  EXPECT_TRUE(leavesNothingLive([] {
    CKxResbuf original(8, L"WALL", 0);
    {
      CKxResbuf copy(original);  // refused: an empty list, released by nobody twice
      EXPECT_TRUE(!copy);
      EXPECT_EQ(copy.Length(), 0);
    }
    CKxResbuf target(8, L"TARGET", 0);
    target = original;  // refused: the target keeps its own chain
    wchar_t layer[16] = L"";
    target.GetDxfData(8, layer);
    EXPECT_STREQ(layer, L"TARGET");
    original.GetDxfData(8, layer);
    EXPECT_STREQ(layer, L"WALL");
  }));
}

TEST_F(ResbufTest, AssigningAChainNeitherReleasesNorTakesOwnership) {
  resbuf* first = numbered(2);
  resbuf* second = numbered(3);
  {
    CKxResbuf list(false);
    list = first;
    EXPECT_EQ(list.Length(), 2);
    list = second;  // the first chain is not released
    EXPECT_EQ(list.Length(), 3);
    EXPECT_EQ(&list[0], second);
  }
  EXPECT_EQ(first->rbnext->resval.rint, 1);
  acutRelRb(first);
  acutRelRb(second);
}

TEST_F(ResbufTest, KxGetVarReadsSystemVariables) {
  ASSERT_EQ(eval("(setvar \"osmode\" 37)"), "37");
  int mode = 0;
  EXPECT_EQ(KxGetVar(L"osmode", mode), RTNORM);
  EXPECT_EQ(mode, 37);
  int unknown = 5;
  EXPECT_NE(KxGetVar(L"nosuchvariable", unknown), RTNORM);
  EXPECT_EQ(unknown, 5);
}

}  // namespace
}  // namespace zyn::test

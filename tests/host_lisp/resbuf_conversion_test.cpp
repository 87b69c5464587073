// Values to argument chains and back: the types chosen, both dotted-pair forms, group codes.
#include <gtest/gtest.h>

#include <vector>

#include "acutads.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/reader.h"
#include "lisp/resbuf_conversion.h"
#include "lisp_test_support.h"

namespace {

using namespace zyn::lisp;

class Conversion : public testing::Test {
 protected:
  Value read(const std::wstring& text) {
    Interp& interp = lisp_.host().lisp().impl();
    Reader reader(interp.symbols, interp.symQuote, text);
    Value v;
    EXPECT_TRUE(reader.next(v));
    return v;
  }
  static std::vector<int> types(const resbuf* rb) {
    std::vector<int> out;
    for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
    return out;
  }
  void TearDown() override {
    AcutAllocCounts now = acutLiveAllocations();
    EXPECT_EQ(now.nodes, start_.nodes) << "nodes leaked";
    EXPECT_EQ(now.strings, start_.strings) << "strings leaked";
  }

  zyn::lisptest::LispHost lisp_;
  AcutAllocCounts start_ = acutLiveAllocations();
};

TEST_F(Conversion, RoundTripsKeepTheValue) {
  struct RoundTrip {
    const wchar_t* value;
    const wchar_t* back;  // what comes back, printed
    const char* reason;
  };
  const RoundTrip cases[] = {
      {L"42", L"42", "RTSHORT"},
      {L"100000", L"100000", "RTLONG"},
      {L"-2.5", L"-2.5", "RTREAL"},
      {L"\"text\"", L"\"text\"", "RTSTR"},
      {L"nil", L"nil", "RTNIL"},
      {L"t", L"T", "RTT"},
      {L"(1 2)", L"(1.0 2.0)", "two numbers are a 2D point of reals"},
      {L"(1 2 3)", L"(1.0 2.0 3.0)", "three a 3D point"},
      {L"(1 \"a\")", L"(1 \"a\")", "not all numbers: a plain list"},
      {L"(1 2 3 4)", L"(1 2 3 4)", "four numbers are no point"},
      {L"(1 . 2)", L"(1 . 2)", "a dotted pair of numbers is a pair, not a point"},
      {L"(\"k\" 1 . 2)", L"(\"k\" 1 . 2)", "an improper list"},
      {L"((1 2) (3 4 5) nil)", L"((1.0 2.0) (3.0 4.0 5.0) nil)", "points inside lists"},
      {L"(((((1 \"x\")))))", L"(((((1 \"x\")))))", "nesting"},
  };
  for (const auto& c : cases) {
    resbuf* chain = valueToChain(read(c.value));
    EXPECT_EQ(prin1Text(chainToValue(chain)), c.back) << c.reason;
    acutRelRb(chain);
  }
}

TEST_F(Conversion, PointsCarryRealCoordinates) {
  resbuf* chain = valueToChain(read(L"(1 2)"));
  ASSERT_EQ(types(chain), std::vector<int>{RTPOINT});
  EXPECT_EQ(chain->resval.rpoint[0], 1.0);
  EXPECT_EQ(chain->resval.rpoint[1], 2.0);
  EXPECT_EQ(chain->resval.rpoint[2], 0.0) << "a 2D point has z = 0";
  acutRelRb(chain);
}

TEST_F(Conversion, BothDottedPairFormsAreRead) {
  // The form acutBuildList users write: RTLB a RTDOTE b RTLE.
  resbuf* built = acutBuildList(RTLB, RTSHORT, 8, RTDOTE, RTSTR, L"0", RTLE, 0);
  EXPECT_EQ(prin1Text(chainToValue(built)), L"(8 . \"0\")");
  acutRelRb(built);
  // The host's own form: RTLB a b RTDOTE.
  resbuf* own = acutBuildList(RTLB, RTSHORT, 8, RTSTR, L"0", RTDOTE, 0);
  EXPECT_EQ(prin1Text(chainToValue(own)), L"(8 . \"0\")");
  acutRelRb(own);
  // As acedRetList reads a chain: RTDOTE between two items at the top makes a pair.
  resbuf* top = acutBuildList(RTSHORT, 1, RTDOTE, RTSHORT, 2, 0);
  EXPECT_EQ(prin1Text(chainToList(top)), L"(1 . 2)");
  acutRelRb(top);
}

// The host's form with more items before the mark: the last of them is the cdr; a mark after
// one item, or none, ends the list without a dotted tail.
TEST_F(Conversion, TheItemBeforeAClosingDotIsTheTail) {
  static constexpr ads_point kP = {5, 6, 7};
  struct Case {
    resbuf* chain;
    const wchar_t* printed;
  } cases[] = {
      {acutBuildList(RTLB, RTSHORT, 1, RTSHORT, 2, RTSHORT, 3, RTDOTE, 0), L"(1 2 . 3)"},
      {acutBuildList(RTLB, RTSHORT, 1, RTSHORT, 2, RTSHORT, 3, RTSHORT, 4, RTDOTE, 0), L"(1 2 3 . 4)"},
      {acutBuildList(RTLB, RTSHORT, 1, RTDOTE, 0), L"(1)"},
      {acutBuildList(RTLB, RTLB, RTSHORT, 1, RTSHORT, 2, RTLE, RTSHORT, 3, RTDOTE, 0), L"((1 2) . 3)"},
      // Points are items like any other, at either end of a pair.
      {acutBuildList(RTLB, RTSHORT, 1, RTPOINT, kP, RTDOTE, 0), L"(1 5.0 6.0)"},
      {acutBuildList(RTLB, RT3DPOINT, kP, RTSHORT, 1, RTDOTE, 0), L"((5.0 6.0 7.0) . 1)"},
      {acutBuildList(RTLB, RTPOINT, kP, RTDOTE, RTSTR, L"s", RTLE, 0), L"((5.0 6.0) . \"s\")"},
      {acutBuildList(RTLB, RTSHORT, 1, RTDOTE, RT3DPOINT, kP, RTLE, 0), L"(1 5.0 6.0 7.0)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prin1Text(chainToValue(c.chain)), c.printed);
    acutRelRb(c.chain);
  }
}

// A chain of many points, as rdshx returns, becomes the list of them in order.
TEST_F(Conversion, ALongChainOfPointsKeepsItsOrder) {
  constexpr int kPoints = 200000;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int i = 0; i < kPoints; ++i) {
    resbuf* rb = acutNewRb(RTPOINT);
    rb->resval.rpoint[0] = i;
    rb->resval.rpoint[1] = -i;
    *tail = rb;
    tail = &rb->rbnext;
  }
  Value list = chainToResultList(head);
  acutRelRb(head);
  int i = 0;
  for (const Value* p = &list; p->isCons(); p = &cdr(*p), ++i) {
    const Value& point = car(*p);
    ASSERT_EQ(listLength(point), 2) << "a 2D point is (x y)";
    ASSERT_EQ(car(point).asReal(), i) << "point " << i;
    ASSERT_EQ(car(cdr(point)).asReal(), -i) << "point " << i;
  }
  EXPECT_EQ(i, kPoints);
}

// Points among other items and inside bracketed lists, 2D and 3D, keep their places.
TEST_F(Conversion, PointsAmongOtherItemsKeepTheirPlaces) {
  const ads_point a = {1, 2, 3}, b = {4, 5, 6};
  resbuf* chain = acutBuildList(RTPOINT, a, RTSTR, L"x", RTLB, RT3DPOINT, b, RTPOINT, b, RTLE, RT3DPOINT, a,
                                RTLB, RTLE, RTPOINT, b, 0);
  EXPECT_EQ(prin1Text(chainToList(chain)),
            L"((1.0 2.0) \"x\" ((4.0 5.0 6.0) (4.0 5.0)) (1.0 2.0 3.0) nil (4.0 5.0))")
      << "RTPOINT drops z; an empty bracket is nil";
  acutRelRb(chain);
}

TEST_F(Conversion, GroupCodesBecomePairs) {
  ads_point p = {1, 2, 3};
  resbuf* entity = acutBuildList(8, L"WALL", 10, p, 62, 5, 40, 2.5, 0);
  EXPECT_EQ(prin1Text(chainToList(entity)), L"((8 . \"WALL\") (10 1.0 2.0 3.0) (62 . 5) (40 . 2.5))");
  acutRelRb(entity);
}

TEST_F(Conversion, VoidAndNullChains) {
  resbuf* v = acutBuildList(RTVOID, 0);
  EXPECT_TRUE(isNoValue(chainToValue(v)));
  acutRelRb(v);
  EXPECT_TRUE(chainToValue(nullptr).isNil());
  EXPECT_TRUE(chainToList(nullptr).isNil());
}

TEST_F(Conversion, AValueWithoutAChainFormRaisesAndLeavesNothing) {
  // The function sits behind converted items: what was built before it must be freed.
  Value builtin = read(L"car").asSymbol()->value;
  Value list = cons(makeString(L"c"), cons(builtin, Value()));
  EXPECT_THROW(valueToChain(list), LispError);
}

TEST_F(Conversion, IntegerRangeBoundaries) {
  Value values[] = {Value::integer(32767), Value::integer(-32768), Value::integer(32768), Value::integer(-32769)};
  resbuf* chain = valuesToChain(values, 4);
  EXPECT_EQ(types(chain), (std::vector<int>{RTSHORT, RTSHORT, RTLONG, RTLONG})) << "16-bit range is RTSHORT";
  acutRelRb(chain);
}

}  // namespace

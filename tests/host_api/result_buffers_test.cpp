// The allocator of result buffers: what a type code's value holds, chains built and released,
// and the live counts that show a leak.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "acutads.h"
#include "core/result_buffers.h"

namespace {

using zyn::RbValueKind;

struct KindCase {
  int code;
  RbValueKind kind;
  const char* reason;
};

TEST(ResultBufferKinds, FollowTheGroupCodeRanges) {
  const KindCase cases[] = {
      {RTSTR, RbValueKind::String, "an RT code of its own"},
      {RT3DPOINT, RbValueKind::Point, "an RT code of its own"},
      {RTLB, RbValueKind::None, "list marks hold no value"},
      {-1, RbValueKind::Name, "the entity's own name"},
      {0, RbValueKind::String, "the entity type"},
      {8, RbValueKind::String, "the layer"},
      {10, RbValueKind::Point, "the first point"},
      {18, RbValueKind::Point, "points run to 18"},
      {38, RbValueKind::Real, "the elevation is a real, though in the point range's tens"},
      {39, RbValueKind::Real, "the thickness is a real"},
      {40, RbValueKind::Real, "radius, height"},
      {62, RbValueKind::Short, "the colour"},
      {90, RbValueKind::Long, "32-bit counts"},
      {210, RbValueKind::Point, "the extrusion direction"},
      {330, RbValueKind::Name, "a pointer to another object"},
      {1000, RbValueKind::String, "extended-data text"},
      {1004, RbValueKind::Binary, "extended-data bytes"},
      {1010, RbValueKind::Point, "an extended-data point"},
      {1040, RbValueKind::Real, "an extended-data real"},
      {1070, RbValueKind::Short, "an extended-data 16-bit integer"},
      {1071, RbValueKind::Long, "an extended-data 32-bit integer"},
  };
  for (const auto& c : cases) EXPECT_EQ(zyn::rbValueKind(c.code), c.kind) << c.code << ": " << c.reason;
}

TEST(ResultBufferChains, BuildAndReleaseLeaveNothingLive) {
  const AcutAllocCounts before = acutLiveAllocations();
  const ads_point p = {1, 2, 3};
  resbuf* chain = acutBuildList(RTSTR, L"墙线", RT3DPOINT, p, 39, 2.5, 62, 1, 0);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(acutLiveAllocations().nodes - before.nodes, 4) << "one node a value";
  EXPECT_EQ(acutLiveAllocations().strings - before.strings, 1) << "one string";
  EXPECT_EQ(std::wcscmp(chain->resval.rstring, L"墙线"), 0);
  EXPECT_EQ(chain->rbnext->resval.rpoint[Z], 3.0);
  EXPECT_EQ(chain->rbnext->rbnext->resval.rreal, 2.5) << "39 takes a real";
  EXPECT_EQ(chain->rbnext->rbnext->rbnext->resval.rint, 1);
  acutRelRb(chain);
  EXPECT_EQ(acutLiveAllocations().nodes, before.nodes);
  EXPECT_EQ(acutLiveAllocations().strings, before.strings);
}

TEST(ResultBufferChains, AReusedNodeStartsZeroed) {
  resbuf* a = acutNewRb(RTSTR);
  a->resval.rstring = acutNewString(L"x");
  acutRelRb(a);
  resbuf* b = acutNewRb(RTREAL);  // may be the node just released
  EXPECT_EQ(b->rbnext, nullptr);
  EXPECT_EQ(b->resval.rreal, 0.0);
  acutRelRb(b);
}

// Releasing a chain frees the strings and byte chunks among its points, whatever their order.
TEST(ResultBufferChains, ReleaseFreesTheStringsAndBytesAmongPoints) {
  const AcutAllocCounts before = acutLiveAllocations();
  const int types[] = {RTPOINT, RTSTR, RT3DPOINT, 1004, RTPOINT, 1000, RT3DPOINT};
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int type : types) {
    resbuf* rb = acutNewRb(type);
    if (type == RTSTR || type == 1000) rb->resval.rstring = acutNewString(L"text");
    if (type == 1004) {
      rb->resval.rbinary.clen = 3;
      rb->resval.rbinary.buf = zyn::newHostBytes(3);
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  EXPECT_EQ(acutLiveAllocations().nodes - before.nodes, 7);
  EXPECT_EQ(acutLiveAllocations().strings - before.strings, 3) << "two strings and one byte chunk";
  acutRelRb(head);
  EXPECT_EQ(acutLiveAllocations().nodes, before.nodes);
  EXPECT_EQ(acutLiveAllocations().strings, before.strings);
}

// The nodes of a released part go back to the pool: the part kept is untouched by their reuse,
// and a reused node starts zeroed.
TEST(ResultBufferChains, APartlyReleasedChainKeepsItsRestAndItsNodesAreReused) {
  constexpr int kNodes = 1000;
  constexpr int kKept = 400;
  const AcutAllocCounts before = acutLiveAllocations();
  std::vector<resbuf*> nodes;
  for (int i = 0; i < kNodes; ++i) {
    resbuf* rb = acutNewRb(i % 10 == 0 ? RTSTR : RTPOINT);
    if (rb->restype == RTSTR)
      rb->resval.rstring = acutNewString(std::to_wstring(i).c_str());
    else
      rb->resval.rpoint[X] = i;
    if (!nodes.empty()) nodes.back()->rbnext = rb;
    nodes.push_back(rb);
  }
  // Cut after the kept part and release the rest.
  nodes[kKept - 1]->rbnext = nullptr;
  acutRelRb(nodes[kKept]);
  EXPECT_EQ(acutLiveAllocations().nodes - before.nodes, kKept);
  EXPECT_EQ(acutLiveAllocations().strings - before.strings, kKept / 10) << "a string in every ten nodes";

  std::vector<resbuf*> reused;
  for (int i = 0; i < kNodes - kKept; ++i) {
    resbuf* rb = acutNewRb(RTREAL);
    ASSERT_EQ(rb->rbnext, nullptr) << "reused node " << i;
    ASSERT_EQ(rb->resval.rpoint[X], 0.0) << "reused node " << i;
    ASSERT_EQ(rb->resval.rpoint[Z], 0.0) << "reused node " << i;
    rb->resval.rreal = -1.0;
    reused.push_back(rb);
  }
  int i = 0;
  for (const resbuf* rb = nodes[0]; rb != nullptr; rb = rb->rbnext, ++i) {
    if (i % 10 == 0) {
      ASSERT_EQ(rb->restype, RTSTR);
      EXPECT_EQ(std::wstring(rb->resval.rstring), std::to_wstring(i));
    } else {
      ASSERT_EQ(rb->restype, RTPOINT);
      EXPECT_EQ(rb->resval.rpoint[X], i);
    }
  }
  EXPECT_EQ(i, kKept);
  for (resbuf* rb : reused) acutRelRb(rb);
  acutRelRb(nodes[0]);
  EXPECT_EQ(acutLiveAllocations().nodes, before.nodes);
  EXPECT_EQ(acutLiveAllocations().strings, before.strings);
}

TEST(ResultBufferChains, AnUnknownTypeBuildsNothing) {
  const AcutAllocCounts before = acutLiveAllocations();
  EXPECT_EQ(acutBuildList(RTSTR, L"a", 5999 - 1000, 0), nullptr) << "4999 is no group code";
  EXPECT_EQ(acutLiveAllocations().nodes, before.nodes) << "the part built is released";
  EXPECT_EQ(acutLiveAllocations().strings, before.strings);
}

}  // namespace

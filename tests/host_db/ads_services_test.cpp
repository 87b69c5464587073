// The entity-data services of the host interface: chains of DXF groups in and out.
#include <gtest/gtest.h>

#include <cstring>

#include "acdbads.h"
#include "acutads.h"
#include "db/database.h"
#include "test_support.h"

namespace {

const resbuf* find(const resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

// Builds a chain node by node (acutBuildList cannot take group 0, which ends its list).
struct Chain {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  Chain& add(int code) {
    *tail = acutNewRb(code);
    resbuf* rb = *tail;
    tail = &rb->rbnext;
    return *this;
  }
  Chain& str(int code, const wchar_t* s) {
    add(code);
    last()->resval.rstring = acutNewString(s);
    return *this;
  }
  Chain& pt(int code, double x, double y, double z = 0) {
    add(code);
    last()->resval.rpoint[0] = x, last()->resval.rpoint[1] = y, last()->resval.rpoint[2] = z;
    return *this;
  }
  Chain& i16(int code, short v) {
    add(code);
    last()->resval.rint = v;
    return *this;
  }
  resbuf* last() {
    resbuf* rb = head;
    while (rb->rbnext) rb = rb->rbnext;
    return rb;
  }
};

// A line from (0,0) to (3,4) on layer WALL, with xdata of application ZYN.
resbuf* lineList(int typeCode = 0) {
  return Chain()
      .str(typeCode, L"LINE").str(8, L"WALL").pt(10, 0, 0).pt(11, 3, 4)
      .add(-3).str(1001, L"ZYN").str(1000, L"墙").i16(1070, 12).head;
}

TEST(EntityServices, MakeGetModifyDeleteThroughChains) {
  zyn::test::ModuleHost h(zyn::test::quietOptions(), false);
  AcutAllocCounts start = acutLiveAllocations();
  ASSERT_EQ(acdbRegApp(L"ZYN"), RTNORM);
  EXPECT_EQ(acdbRegApp(L"zyn"), RTERROR);  // registered already
  resbuf* list = lineList();
  ASSERT_EQ(acdbEntMake(list), RTNORM);
  acutRelRb(list);

  ads_name line;
  ASSERT_EQ(acdbEntLast(line), RTNORM);
  resbuf* data = acdbEntGet(line);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->restype, -1);  // the name comes first
  EXPECT_TRUE(ads_name_equal(data->resval.rlname, line));
  EXPECT_STREQ(find(data, 0)->resval.rstring, L"LINE");
  EXPECT_STREQ(find(data, 8)->resval.rstring, L"WALL");
  EXPECT_EQ(find(data, 11)->resval.rpoint[1], 4.0);
  EXPECT_EQ(find(data, -3), nullptr);  // no xdata without asking for it
  acutRelRb(data);

  resbuf* apps = acutBuildList(RTSTR, L"Z*", 0);
  data = acdbEntGetX(line, apps);
  acutRelRb(apps);
  const resbuf* x = find(data, -3);
  ASSERT_NE(x, nullptr);
  EXPECT_STREQ(find(x, 1001)->resval.rstring, L"ZYN");
  EXPECT_STREQ(find(x, 1000)->resval.rstring, L"墙");
  EXPECT_EQ(find(x, 1070)->resval.rint, 12);

  // entmod: the chain as it came, with a new end point.
  resbuf* end = const_cast<resbuf*>(find(data, 11));
  end->resval.rpoint[0] = 30;
  EXPECT_EQ(acdbEntMod(data), RTNORM);
  acutRelRb(data);
  data = acdbEntGet(line);
  EXPECT_EQ(find(data, 11)->resval.rpoint[0], 30.0);

  EXPECT_EQ(acdbEntDel(line), RTNORM);
  EXPECT_EQ(acdbEntGet(line), nullptr);
  EXPECT_EQ(acdbEntMod(data), RTREJ);  // an erased entity cannot change
  ads_name none;
  EXPECT_EQ(acdbEntLast(none), RTERROR);
  EXPECT_EQ(acdbEntDel(line), RTNORM);  // brought back
  acutRelRb(data);

  // Handles lead back to the entity.
  data = acdbEntGet(line);
  ads_name byHandle;
  ASSERT_EQ(acdbHandEnt(find(data, 5)->resval.rstring, byHandle), RTNORM);
  EXPECT_TRUE(ads_name_equal(byHandle, line));
  acutRelRb(data);

  AcutAllocCounts now = acutLiveAllocations();
  EXPECT_EQ(now.nodes, start.nodes);  // every chain handed out was given back
  EXPECT_EQ(now.strings, start.strings);
}

TEST(EntityServices, WrongChainsAreRefused) {
  zyn::test::ModuleHost h(zyn::test::quietOptions(), false);
  resbuf* noEnd = Chain().str(0, L"LINE").pt(10, 0, 0).head;
  EXPECT_EQ(acdbEntMake(noEnd), RTREJ);  // the end point is missing
  acutRelRb(noEnd);
  resbuf* unknown = Chain().str(0, L"NOSUCH").pt(10, 0, 0).head;
  EXPECT_EQ(acdbEntMake(unknown), RTREJ);
  acutRelRb(unknown);
  // RTDXF0 stands for group 0, as in lists made with acutBuildList.
  ASSERT_EQ(acdbRegApp(L"ZYN"), RTNORM);
  resbuf* dxf0 = lineList(RTDXF0);
  EXPECT_EQ(acdbEntMake(dxf0), RTNORM);
  dxf0->restype = 0;  // released as the group 0 it stands for
  acutRelRb(dxf0);
  resbuf* nullString = acutNewRb(0);  // a type group without its text
  EXPECT_EQ(acdbEntMake(nullString), RTERROR);
  acutRelRb(nullString);
  ads_name bogus = {12345, 0};
  EXPECT_EQ(acdbEntGet(bogus), nullptr);
  EXPECT_EQ(acdbEntDel(bogus), RTERROR);
}

TEST(EntityServices, AnEmptyDrawingHasNoFirstOrLastEntity) {
  zyn::test::ModuleHost h(zyn::test::quietOptions(), false);
  ads_name name;
  EXPECT_EQ(acdbEntNext(nullptr, name), RTERROR);
  EXPECT_EQ(acdbEntLast(name), RTERROR);
}

TEST(EntityServices, TablesGiveShortFormsAndBinaryChunksTravelAsBytes) {
  zyn::test::ModuleHost h(zyn::test::quietOptions(), false);
  resbuf* layer = acdbTblSearch(L"LAYER", L"0", 0);
  ASSERT_NE(layer, nullptr);
  int codes[5], n = 0;
  for (resbuf* rb = layer; rb && n < 5; rb = rb->rbnext) codes[n++] = rb->restype;
  EXPECT_EQ(n, 5);
  EXPECT_EQ(std::vector<int>(codes, codes + n), (std::vector<int>{0, 2, 70, 62, 6}));
  acutRelRb(layer);
  EXPECT_EQ(acdbTblSearch(L"LAYER", L"NOPE", 0), nullptr);
  resbuf* first = acdbTblNext(L"ltype", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(find(first, 2)->resval.rstring, L"ByBlock");
  acutRelRb(first);
  ads_name record;
  EXPECT_EQ(acdbTblObjName(L"layer", L"0", record), RTNORM);

  // A binary chunk in xdata is bytes in the chain, however the drawing keeps it.
  ASSERT_EQ(acdbRegApp(L"BIN"), RTNORM);
  resbuf* list = Chain().str(0, L"POINT").pt(10, 1, 1).add(-3).str(1001, L"BIN").head;
  resbuf* chunk = acutNewRb(1004);
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  std::memcpy(chunk->resval.rbinary.buf, "\x01\xAB\xFF", 3);
  resbuf* tail = list;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = chunk;
  ASSERT_EQ(acdbEntMake(list), RTNORM);
  std::free(chunk->resval.rbinary.buf);  // not the host's memory: freed here
  chunk->resval.rbinary.buf = nullptr;
  acutRelRb(list);
  ads_name point;
  acdbEntLast(point);
  resbuf* apps = acutBuildList(RTSTR, L"BIN", 0);
  resbuf* data = acdbEntGetX(point, apps);
  const resbuf* got = find(data, 1004);
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->resval.rbinary.clen, 3);
  EXPECT_EQ(std::memcmp(got->resval.rbinary.buf, "\x01\xAB\xFF", 3), 0);
  acutRelRb(data);
  acutRelRb(apps);
}

}  // namespace

// The hyperlink protocol extension: the collection's own rules, the PE_URL extended data it keeps
// (the form ezdxf reads and writes), and hyperlinks of a drawing that ezdxf made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "acutads.h"
#include "api/drawing_files.h"
#include "dbhyper.h"
#include "object_test_support.h"
#include "test_support.h"

namespace zyn {
namespace {

AcDbEntityHyperlinkPE* protocolOf(AcDbEntity* e) {
  return AcDbEntityHyperlinkPE::cast(e->x(AcDbEntityHyperlinkPE::desc()));
}

// The entity's PE_URL data as (code text) pairs after the name node.
std::vector<std::pair<int, std::wstring>> urlData(AcDbEntity* e) {
  std::vector<std::pair<int, std::wstring>> out;
  resbuf* chain = e->xData(L"PE_URL");
  for (resbuf* rb = chain ? chain->rbnext : nullptr; rb; rb = rb->rbnext) out.emplace_back(rb->restype, rb->resval.rstring);
  acutRelRb(chain);
  return out;
}

TEST(Hyperlinks, CollectionsAddAndRemoveByPosition) {
  AcDbHyperlinkCollection links;
  links.addTail(L"b", L"", L"");
  links.addHead(L"a", L"", L"");
  links.addAt(5, L"c", L"", L"");  // past the end: at the end
  ASSERT_EQ(links.count(), 3);
  EXPECT_STREQ(links.item(0)->name(), L"a");
  EXPECT_STREQ(links.item(2)->name(), L"c");
  EXPECT_EQ(links.item(3), nullptr);
  EXPECT_EQ(links.item(-1), nullptr);
  links.removeAt(7);  // outside: nothing happens
  EXPECT_EQ(links.count(), 3);
  links.removeAt(1);
  EXPECT_STREQ(links.item(1)->name(), L"c");
}

TEST(Hyperlinks, KeptAsThePeUrlDataOtherProgramsRead) {
  test::ModuleHost h(test::quietOptions(), false);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  const AcDbObjectId id = test::appendToModelSpace(line, false);
  ASSERT_FALSE(id.isNull());
  AcDbEntityHyperlinkPE* pe = protocolOf(line);
  ASSERT_NE(pe, nullptr);
  using Data = std::vector<std::pair<int, std::wstring>>;
  struct Case {
    std::vector<std::vector<const wchar_t*>> links;  // name, description, sub-location
    Data stored;
    const char* why;
  };
  const Case cases[] = {
      {{{L"http://x", L"desc", L"loc"}}, {{1000, L"http://x"}, {1002, L"{"}, {1000, L"desc"}, {1000, L"loc"}, {1002, L"}"}},
       "ezdxf's set_hyperlink('http://x', 'desc', 'loc')"},
      {{{L"http://y", L"", L""}}, {{1000, L"http://y"}}, "a bare target: no braced group"},
      {{{L"http://y", L"d", L""}}, {{1000, L"http://y"}, {1002, L"{"}, {1000, L"d"}, {1002, L"}"}},
       "no sub-location: left out, as ezdxf leaves it out"},
      {{{L"u1", L"", L""}, {L"u2", L"d2", L"s2"}},
       {{1000, L"u1"}, {1002, L"{"}, {1000, L""}, {1000, L""}, {1002, L"}"},
        {1000, L"u2"}, {1002, L"{"}, {1000, L"d2"}, {1000, L"s2"}, {1002, L"}"}},
       "several links: each carries both strings"},
  };
  for (const Case& c : cases) {
    AcDbHyperlinkCollection links;
    for (const auto& l : c.links) links.addTail(l[0], l[1], l[2]);
    ASSERT_EQ(pe->setHyperlinkCollection(line, &links), Acad::eOk) << c.why;
    EXPECT_EQ(urlData(line), c.stored) << c.why;
    AcDbHyperlinkCollection* read = nullptr;
    ASSERT_EQ(pe->getHyperlinkCollection(line, read), Acad::eOk);
    ASSERT_EQ(read->count(), static_cast<int>(c.links.size())) << c.why;
    for (int i = 0; i < read->count(); ++i) {
      EXPECT_STREQ(read->item(i)->name(), c.links[i][0]) << c.why;
      EXPECT_STREQ(read->item(i)->description(), c.links[i][1]) << c.why;
      EXPECT_STREQ(read->item(i)->subLocation(), c.links[i][2]) << c.why;
    }
    delete read;
  }
  // A link without a target is refused and the stored links stay.
  AcDbHyperlinkCollection nameless;
  nameless.addTail(L"", L"d", L"");
  EXPECT_EQ(pe->setHyperlinkCollection(line, &nameless), Acad::eInvalidInput);
  EXPECT_EQ(urlData(line).size(), 10u);
  // No links: no PE_URL data at all.
  AcDbHyperlinkCollection none;
  ASSERT_EQ(pe->setHyperlinkCollection(line, &none), Acad::eOk);
  resbuf* rest = line->xData(L"PE_URL");
  EXPECT_EQ(rest, nullptr);
  acutRelRb(rest);
  EXPECT_FALSE(pe->hasHyperlink(line));
  line->close();
}

TEST(Hyperlinks, OnlyEntitiesOfferTheProtocol) {
  test::ModuleHost h(test::quietOptions(), false);
  AcDbHyperlinkCollection links;
  AcDbObject* notAnEntity = nullptr;
  AcDbObjectId dict = acdbHostApplicationServices()->workingDatabase()->namedObjectsDictionaryId();
  ASSERT_EQ(acdbOpenObject(notAnEntity, dict, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(notAnEntity->x(AcDbEntityHyperlinkPE::desc()), nullptr);
  notAnEntity->close();
}

TEST(Hyperlinks, ReadFromADrawingEzdxfMade) {
  if (std::string(ZYN_EZDXF_PYTHON).empty()) GTEST_FAIL() << "no Python that imports ezdxf (install python3-ezdxf)";
  test::TempDir dir;
  const std::string path = (dir / "ez.dxf").string();
  const std::string make = std::string(ZYN_EZDXF_PYTHON) +
                           " -c \"import ezdxf; d=ezdxf.new('R2010'); e=d.modelspace().add_line((0,0),(1,1)); "
                           "e.set_hyperlink('http://ez', 'ez description', 'ez location'); d.saveas('" +
                           path + "')\"";
  ASSERT_EQ(std::system(make.c_str()), 0);
  test::ModuleHost h(test::quietOptions(), false);
  std::string error;
  ASSERT_TRUE(loadDxf(h.host(), path, &error)) << error;
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  AcDbHyperlinkCollection* links = nullptr;
  ASSERT_EQ(protocolOf(e)->getHyperlinkCollection(e, links), Acad::eOk);
  ASSERT_EQ(links->count(), 1);
  EXPECT_STREQ(links->item(0)->name(), L"http://ez");
  EXPECT_STREQ(links->item(0)->description(), L"ez description");
  EXPECT_STREQ(links->item(0)->subLocation(), L"ez location");
  delete links;
  e->close();
}

}  // namespace
}  // namespace zyn

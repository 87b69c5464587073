// The sibling module's LISP functions and command for the toolkit's extended data, records,
// hyperlinks, blocks and groups.
#include <string>
#include <vector>

#include "KxAdsClass.h"
#include "acedads.h"
#include "acedss.h"
#include "acedssget.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "sibling.h"
#include "sibling_arguments.h"

namespace sibling {
namespace {

// The values from index on as a chain: a string under textCode, a real under realCode, an
// integer under intCode. Null for a value of another kind (or none at all).
resbuf* chainOf(const std::vector<const resbuf*>& a, size_t from, int textCode, int realCode, int intCode) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (size_t i = from; i < a.size(); ++i) {
    const resbuf* v = a[i];
    resbuf* node = nullptr;
    if (v->restype == RTSTR) {
      node = acutNewRb(textCode);
      node->resval.rstring = acutNewString(v->resval.rstring);
    } else if (v->restype == RTREAL) {
      node = acutNewRb(realCode);
      node->resval.rreal = v->resval.rreal;
    } else if (v->restype == RTSHORT || v->restype == RTLONG) {
      node = acutNewRb(intCode);
      node->resval.rint = static_cast<short>(numberOf(v));
    } else {
      acutRelRb(head);
      return nullptr;
    }
    *tail = node;
    tail = &node->rbnext;
  }
  return head;
}

bool endsAt(resbuf* chain, resbuf* last) {
  while (chain->rbnext) chain = chain->rbnext;
  return chain == last;
}

// A chain of group codes and values as ((code value) ...).
int returnGroups(const resbuf* chain) {
  if (!chain) return returnTruth(false);
  resbuf* head = acutNewRb(RTLB);
  resbuf* tail = head;
  auto add = [&](resbuf* node) { tail = tail->rbnext = node; };
  for (const resbuf* g = chain; g; g = g->rbnext) {
    add(acutNewRb(RTLB));
    resbuf* code = acutNewRb(RTSHORT);
    code->resval.rint = g->restype;
    add(code);
    const int c = g->restype;
    if ((c >= 0 && c <= 9) || (c >= 1000 && c <= 1003)) {
      resbuf* text = acutNewRb(RTSTR);
      text->resval.rstring = acutNewString(g->resval.rstring);
      add(text);
    } else if ((c >= 40 && c <= 59) || (c >= 1040 && c <= 1042)) {
      resbuf* real = acutNewRb(RTREAL);
      real->resval.rreal = g->resval.rreal;
      add(real);
    } else {
      resbuf* small = acutNewRb(RTSHORT);
      small->resval.rint = g->resval.rint;
      add(small);
    }
    add(acutNewRb(RTLE));
  }
  add(acutNewRb(RTLE));
  acedRetList(head);
  acutRelRb(head);
  return RTNORM;
}

// The entity, the application and the items of the xdata functions.
template <class Write>
int writeXData(const std::vector<const resbuf*>& a, Write write) {
  if (a.size() < 3 || a[0]->restype != RTENAME || a[1]->restype != RTSTR) return RTERROR;
  resbuf* items = chainOf(a, 2, 1000, 1040, 1070);
  if (!items) return RTERROR;
  resbuf* last = items;
  while (last->rbnext) last = last->rbnext;
  CKxEntity entity(a[0]->resval.rlname);
  const bool written = write(entity, a[1]->resval.rstring, items);
  // The chain stays the caller's: it must still end where it ended.
  const bool intact = endsAt(items, last);
  acutRelRb(items);
  if (!intact) {
    acutPrintf(L"\nthe caller's chain was changed");
    return RTERROR;
  }
  return returnTruth(written);
}

// (tk_setxdata ename app item ...): strings 1000, reals 1040, integers 1070.
int setXData(const std::vector<const resbuf*>& a) {
  return writeXData(a, [](CKxEntity& e, const wchar_t* app, resbuf* rb) { return e.SetXData(app, rb); });
}

// (tk_appendxdata ename app item ...)
int appendXData(const std::vector<const resbuf*>& a) {
  return writeXData(a, [](CKxEntity& e, const wchar_t* app, resbuf* rb) { return e.AppendXData(app, rb); });
}

// (tk_getxdata ename app): ((1001 app) (code value) ...), nil without.
int getXData(const std::vector<const resbuf*>& a) {
  if (a.size() != 2 || a[0]->restype != RTENAME || a[1]->restype != RTSTR) return RTERROR;
  resbuf* xdata = CKxEntity(a[0]->resval.rlname).GetXData(a[1]->resval.rstring);
  const int status = returnGroups(xdata);
  acutRelRb(xdata);
  return status;
}

// (tk_setxrecord ename key item ...): strings 1, reals 40, integers 70.
int setXRecord(const std::vector<const resbuf*>& a) {
  if (a.size() < 3 || a[0]->restype != RTENAME || a[1]->restype != RTSTR) return RTERROR;
  resbuf* items = chainOf(a, 2, 1, 40, 70);
  if (!items) return RTERROR;
  const bool stored = CKxEntity(a[0]->resval.rlname).SetXRecord(a[1]->resval.rstring, items);
  acutRelRb(items);
  return returnTruth(stored);
}

// (tk_getxrecord ename key): ((code value) ...), nil without.
int getXRecord(const std::vector<const resbuf*>& a) {
  if (a.size() != 2 || a[0]->restype != RTENAME || a[1]->restype != RTSTR) return RTERROR;
  resbuf* record = CKxEntity(a[0]->resval.rlname).GetXRecord(a[1]->resval.rstring);
  const int status = returnGroups(record);
  acutRelRb(record);
  return status;
}

bool linkArguments(const std::vector<const resbuf*>& a) {
  return a.size() == 4 && a[0]->restype == RTENAME && a[1]->restype == RTSTR && a[2]->restype == RTSTR &&
         a[3]->restype == RTSTR;
}

// (tk_sethyperlink ename name sublocation description)
int setHyperlink(const std::vector<const resbuf*>& a) {
  if (!linkArguments(a)) return RTERROR;
  return returnTruth(CKxEntity(a[0]->resval.rlname)
                         .SetHyperlink(a[1]->resval.rstring, a[2]->resval.rstring, a[3]->resval.rstring));
}

// (tk_appendhyperlink ename name sublocation description)
int appendHyperlink(const std::vector<const resbuf*>& a) {
  if (!linkArguments(a)) return RTERROR;
  return returnTruth(CKxEntity(a[0]->resval.rlname)
                         .AppendHyperlink(a[1]->resval.rstring, a[2]->resval.rstring, a[3]->resval.rstring));
}

// (tk_gethyperlink ename index): (name sublocation description), nil when there is no such link.
int getHyperlink(const std::vector<const resbuf*>& a) {
  if (a.size() != 2 || a[0]->restype != RTENAME || !isNumber(a[1])) return RTERROR;
  wchar_t name[256], subLocation[256], description[256];
  if (!CKxEntity(a[0]->resval.rlname)
           .GetHyperlink(name, 256, subLocation, 256, description, 256, static_cast<int>(numberOf(a[1]))))
    return returnTruth(false);
  resbuf* list = acutBuildList(RTLB, RTSTR, name, RTSTR, subLocation, RTSTR, description, RTLE, 0);
  acedRetList(list);
  acutRelRb(list);
  return RTNORM;
}

// (tk_removehyperlink ename)
int removeHyperlink(const std::vector<const resbuf*>& a) {
  if (a.size() != 1 || a[0]->restype != RTENAME) return RTERROR;
  return returnTruth(CKxEntity(a[0]->resval.rlname).RemoveHyperlink());
}

// The set argument: a selection set, or nil for the null set.
bool setOf(const resbuf* node, ads_name ss) {
  if (node->restype == RTNIL) {
    ss[0] = ss[1] = 0;
    return true;
  }
  if (node->restype != RTPICKS) return false;
  ads_name_set(node->resval.rlname, ss);
  return true;
}

// (tk_makeblock name origin insert erase ss)
int makeBlock(const std::vector<const resbuf*>& a) {
  ads_name ss;
  if (a.size() != 5 || a[0]->restype != RTSTR || !isPoint(a[1]) || !setOf(a[4], ss)) return RTERROR;
  return returnTruth(KxMakeABlock(a[0]->resval.rstring, pointOf(a[1]), ss, a[2]->restype != RTNIL, a[3]->restype != RTNIL));
}

// (tk_insertblock name position xscale yscale zscale rotation)
int insertBlock(const std::vector<const resbuf*>& a) {
  if (a.size() != 6 || a[0]->restype != RTSTR || !isPoint(a[1])) return RTERROR;
  for (size_t i = 2; i < 6; ++i)
    if (!isNumber(a[i])) return RTERROR;
  std::wstring name = a[0]->resval.rstring;
  AcGePoint3d at = pointOf(a[1]);
  return returnTruth(KxInsertABlock(name.data(), at, numberOf(a[2]), numberOf(a[3]), numberOf(a[4]), numberOf(a[5])));
}

// (tk_mkgroup name ss)
int makeGroup(const std::vector<const resbuf*>& a) {
  ads_name ss;
  if (a.size() != 2 || a[0]->restype != RTSTR || !setOf(a[1], ss)) return RTERROR;
  return returnTruth(KxCreateGroup(a[0]->resval.rstring, ss));
}

using Function = int (*)(const std::vector<const resbuf*>&);
constexpr Function kFunctions[] = {setXData,     appendXData,     getXData,        setXRecord,
                                   getXRecord,   setHyperlink,    appendHyperlink, getHyperlink,
                                   removeHyperlink, makeBlock,    insertBlock,     makeGroup};

}  // namespace

const ACHAR* const kDataFunctionNames[] = {L"tk_setxdata",       L"tk_appendxdata",     L"tk_getxdata",
                                           L"tk_setxrecord",     L"tk_getxrecord",      L"tk_sethyperlink",
                                           L"tk_appendhyperlink", L"tk_gethyperlink",   L"tk_removehyperlink",
                                           L"tk_makeblock",      L"tk_insertblock",     L"tk_mkgroup"};
const int kDataFunctionCount = sizeof kFunctions / sizeof kFunctions[0];
static_assert(sizeof kDataFunctionNames / sizeof kDataFunctionNames[0] == sizeof kFunctions / sizeof kFunctions[0]);

int callDataFunction(int code, const resbuf* args) { return kFunctions[code](argumentList(args)); }

void blockCommand() {
  ads_name all;
  if (acedSSGet(L"X", nullptr, nullptr, nullptr, all) != RTNORM) {
    acutPrintf(L"\nTKBLOCK: nothing to make a block of");
    return;
  }
  const bool made = KxMakeABlock(L"*U", AcGePoint3d(0, 0, 0), all, true, true);
  acedSSFree(all);
  acutPrintf(made ? L"\nTKBLOCK: made" : L"\nTKBLOCK: not made");
}

}  // namespace sibling

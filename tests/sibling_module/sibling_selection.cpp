// The sibling module's LISP functions on the toolkit's selection sets, temporary zoom and
// colours: each builds what the toolkit gives back as a LISP value.
#include <vector>

#include "KxAdsClass.h"
#include "KxSSGet.h"
#include "acedads.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "sibling.h"
#include "sibling_arguments.h"

namespace sibling {
namespace {

bool isInteger(const resbuf* node) { return node->restype == RTSHORT || node->restype == RTLONG; }
int integerOf(const resbuf* node) { return node->restype == RTSHORT ? node->resval.rint : node->resval.rlong; }

// A string argument, or null for nil.
bool isTextOrNil(const resbuf* node) { return node->restype == RTSTR || node->restype == RTNIL; }
const wchar_t* textOrNull(const resbuf* node) { return node->restype == RTSTR ? node->resval.rstring : nullptr; }

int returnNil() {
  acedRetNil();
  return RTNORM;
}

// The set's name for LISP, which then holds it; nil for a null set.
int returnSet(const CKxSelSet& set) {
  if (set.Length() == 0) return returnNil();
  CKxSelSet handle(set);
  acedRetName(handle, RTPICKS);
  return RTNORM;
}

int returnList(resbuf* list) {
  acedRetList(list);
  acutRelRb(list);
  return RTNORM;
}

// (tk_ssget flag p1 p2 layers types): the set SSGet selects; layers and types nil for no filter.
int ssget(const std::vector<const resbuf*>& a) {
  if (a.size() != 5 || a[0]->restype != RTSTR || !isPoint(a[1]) || !isPoint(a[2]) || !isTextOrNil(a[3]) ||
      !isTextOrNil(a[4]))
    return RTERROR;
  CKxSelSet set(false);  // handed to LISP
  if (!set.SSGet(a[0]->resval.rstring, pointOf(a[1]), pointOf(a[2]), textOrNull(a[3]), textOrNull(a[4])))
    return RTERROR;
  return returnSet(set);
}

// (tk_strlist text): the items KxGetStringList splits, nil when it refuses the text.
int stringList(const std::vector<const resbuf*>& a) {
  if (a.size() != 1 || !isTextOrNil(a[0])) return RTERROR;
  CStringList list;
  if (!KxGetStringList(textOrNull(a[0]), list)) return returnNil();
  resbuf* out = acutBuildList(RTLB, 0);
  resbuf* tail = out;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
    tail->rbnext = acutBuildList(RTSTR, list.GetNext(p).GetString(), 0);
    tail = tail->rbnext;
  }
  tail->rbnext = acutBuildList(RTLE, 0);
  return returnList(out);
}

// The set between (tk_inclbegin) and (tk_inclend).
CKxSelSet& includeSet() {
  static CKxSelSet set(false);
  return set;
}

int includeBegin(const std::vector<const resbuf*>& a) {
  if (!a.empty()) return RTERROR;
  if (includeSet().IncludeBegin()) acedRetT();
  else acedRetNil();
  return RTNORM;
}

// (tk_inclend): the entities made since (tk_inclbegin), nil when none; RTERROR without a begin.
int includeEnd(const std::vector<const resbuf*>& a) {
  if (!a.empty()) return RTERROR;
  if (!includeSet().IncludeEnd()) return RTERROR;
  const int status = returnSet(includeSet());
  const ads_name none = {0, 0};
  includeSet() = none;  // LISP holds the set now: the next IncludeEnd must not free it
  return status;
}

bool isSet(const resbuf* node) { return node->restype == RTPICKS; }

// (tk_ssextents ss): (min max) of the members with extents, nil when none has.
int setExtents(const std::vector<const resbuf*>& a) {
  if (a.size() != 1 || !isSet(a[0])) return RTERROR;
  const CKxSelSet set(a[0]->resval.rlname, false);
  AcGePoint3d lo, hi;
  if (!set.GetGeomExtend(lo, hi)) return returnNil();
  const ads_point p = {lo.x, lo.y, lo.z}, q = {hi.x, hi.y, hi.z};
  return returnList(acutBuildList(RTLB, RT3DPOINT, p, RT3DPOINT, q, RTLE, 0));
}

// (tk_sschange ss property value): property "COLOR", "LAYER", "LTSCALE" or "ERASE" (value nil).
int setChange(const std::vector<const resbuf*>& a) {
  if (a.size() != 3 || !isSet(a[0]) || a[1]->restype != RTSTR) return RTERROR;
  CKxSelSet set(a[0]->resval.rlname, false);
  const std::wstring property = a[1]->resval.rstring;
  if (property == L"COLOR" && isInteger(a[2])) set.Color(static_cast<short>(integerOf(a[2])));
  else if (property == L"LAYER" && a[2]->restype == RTSTR) set.Layer(a[2]->resval.rstring);
  else if (property == L"LTSCALE" && a[2]->restype == RTREAL) set.LtScale(static_cast<float>(a[2]->resval.rreal));
  else if (property == L"ERASE") set.Erase();
  else return RTERROR;
  acedRetT();
  return RTNORM;
}

resbuf* viewNow() {
  resbuf centre{}, size{};
  acedGetVar(L"viewctr", &centre);
  acedGetVar(L"viewsize", &size);
  return acutBuildList(RTLB, RT3DPOINT, centre.resval.rpoint, RTREAL, size.resval.rreal, RTLE, 0);
}

// (tk_tempzoom p1 p2) or (tk_tempzoom ss): the view centre and height while the zoom lasts, as
// ((centre height) (centre height) ...) for the zoom and for a copy of it.
int tempZoom(const std::vector<const resbuf*>& a) {
  const bool window = a.size() == 2 && isPoint(a[0]) && isPoint(a[1]);
  if (!window && !(a.size() == 1 && isSet(a[0]))) return RTERROR;
  resbuf* during = nullptr;
  {
    CKxSelSet set(false);
    if (!window) set = a[0]->resval.rlname;
    CKxTempZoom zoom = window ? CKxTempZoom(pointOf(a[0]), pointOf(a[1])) : CKxTempZoom(set);
    CKxTempZoom copy(zoom);
    during = viewNow();
  }
  return returnList(during);
}

// (tk_rgb index): (r g b) of a colour index.
int colourRgb(const std::vector<const resbuf*>& a) {
  if (a.size() != 1 || !isInteger(a[0])) return RTERROR;
  int r = 0, g = 0, b = 0;
  KxColorIndexToRGB(integerOf(a[0]), r, g, b);
  return returnList(acutBuildList(RTLB, RTSHORT, r, RTSHORT, g, RTSHORT, b, RTLE, 0));
}

// (tk_hls r g b): (hue lum sat); (tk_fromhls h l s): (r g b).
int toHls(const std::vector<const resbuf*>& a) {
  if (a.size() != 3 || !isInteger(a[0]) || !isInteger(a[1]) || !isInteger(a[2])) return RTERROR;
  const unsigned long packed = (integerOf(a[0]) & 0xff) | (integerOf(a[1]) & 0xff) << 8 | (integerOf(a[2]) & 0xff) << 16;
  unsigned short h = 0, l = 0, s = 0;
  RGBtoHLS(packed, h, l, s);
  return returnList(acutBuildList(RTLB, RTSHORT, int(h), RTSHORT, int(l), RTSHORT, int(s), RTLE, 0));
}

int fromHls(const std::vector<const resbuf*>& a) {
  if (a.size() != 3 || !isInteger(a[0]) || !isInteger(a[1]) || !isInteger(a[2])) return RTERROR;
  unsigned short r = 0, g = 0, b = 0;
  HLStoRGB(static_cast<unsigned short>(integerOf(a[0])), static_cast<unsigned short>(integerOf(a[1])),
           static_cast<unsigned short>(integerOf(a[2])), r, g, b);
  return returnList(acutBuildList(RTLB, RTSHORT, int(r), RTSHORT, int(g), RTSHORT, int(b), RTLE, 0));
}

using Function = int (*)(const std::vector<const resbuf*>&);
constexpr Function kFunctions[] = {ssget,     stringList, includeBegin, includeEnd, setExtents,
                                   setChange, tempZoom,   colourRgb,    toHls,      fromHls};

}  // namespace

const ACHAR* const kSelectionFunctionNames[] = {L"tk_ssget",     L"tk_strlist",  L"tk_inclbegin", L"tk_inclend",
                                                L"tk_ssextents", L"tk_sschange", L"tk_tempzoom",  L"tk_rgb",
                                                L"tk_hls",       L"tk_fromhls"};
const int kSelectionFunctionCount = sizeof kFunctions / sizeof kFunctions[0];
static_assert(sizeof kSelectionFunctionNames / sizeof kSelectionFunctionNames[0] == sizeof kFunctions / sizeof kFunctions[0]);

int callSelectionFunction(int code, const resbuf* args) { return kFunctions[code](argumentList(args)); }

}  // namespace sibling

// The sibling module's LISP functions and its command: each calls the exported toolkit as one
// of the add-on's modules would, and hands the outcome back to LISP.
#include <string>
#include <vector>

#include "KxAdsClass.h"
#include "acdbads.h"
#include "acedads.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbents.h"
#include "sibling.h"
#include "sibling_arguments.h"

namespace sibling {
namespace {

bool truthOf(const resbuf* node) { return node->restype != RTNIL; }

// Checks the arguments' kinds: 'p' point, 'n' number, 's' string, 'e' entity name, 'b' any.
bool argumentsAre(const std::vector<const resbuf*>& args, const char* kinds) {
  size_t i = 0;
  for (; kinds[i] != '\0'; ++i) {
    if (i >= args.size()) return false;
    const resbuf* a = args[i];
    const bool ok = kinds[i] == 'p'   ? isPoint(a)
                    : kinds[i] == 'n' ? isNumber(a)
                    : kinds[i] == 's' ? a->restype == RTSTR
                    : kinds[i] == 'e' ? a->restype == RTENAME
                                      : true;
    if (!ok) return false;
  }
  return i == args.size();
}

int returnStatus(Acad::ErrorStatus es) {
  acedRetInt(es);
  return RTNORM;
}

// (tk_postline from to layer colour): a line on that layer (made when missing), posted to
// model space; its entity name.
int postLine(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "ppsn")) return RTERROR;
  AcDbObjectId layerId;
  if (KxCreateLayer(a[2]->resval.rstring, layerId) != Acad::eOk) return returnTruth(false);
  auto* line = new AcDbLine(pointOf(a[0]), pointOf(a[1]));
  line->setLayer(layerId);
  line->setColorIndex(static_cast<Adesk::UInt16>(numberOf(a[3])));
  AcDbObjectId id;
  if (KxPostToDb(line, id) != Acad::eOk) {
    delete line;
    return returnTruth(false);
  }
  CKxEntity posted(id);
  acedRetName(posted, RTENAME);
  return RTNORM;
}

// (tk_mklayer name colour linetype frozen locked off): the long form's status.
int makeLayer(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "snsbbb")) return RTERROR;
  AcDbObjectId id;
  return returnStatus(KxCreateLayer(a[0]->resval.rstring, id, static_cast<unsigned short>(numberOf(a[1])),
                                    a[2]->resval.rstring, truthOf(a[3]), truthOf(a[4]), truthOf(a[5]), false));
}

// (tk_mklayer1 name): the short form's status.
int makeLayerShort(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "s")) return RTERROR;
  AcDbObjectId id;
  return returnStatus(KxCreateLayer(a[0]->resval.rstring, id));
}

// (tk_exists kind name), kind "LAYER", "LTYPE" or "DIMSTYLE".
int exists(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "ss")) return RTERROR;
  const std::wstring kind = a[0]->resval.rstring;
  const wchar_t* name = a[1]->resval.rstring;
  if (kind == L"LAYER") return returnTruth(KxLayIsExist(name));
  if (kind == L"LTYPE") return returnTruth(KxLineTypeIsExist(name));
  if (kind == L"DIMSTYLE") return returnTruth(KxDimStyleIsExist(name));
  return RTERROR;
}

// (tk_dxf ename code): the value of the group in the entity's list, by GetDxfData; nil when the
// entity has no such group.
int dxfValue(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "en")) return RTERROR;
  CKxEntity entity(a[0]->resval.rlname);
  CKxResbuf data;
  if (!entity.GetResbuf(data)) return returnTruth(false);
  const int code = static_cast<int>(numberOf(a[1]));
  bool present = false;
  for (int i = 0; i < data.Length() && !present; ++i) present = data[i].restype == code;
  if (!present) return returnTruth(false);
  union {
    wchar_t text[512];
    double real;
    short small;
    int32_t wide;
    ads_point point;
  } value;
  if (!data.GetDxfData(code, &value)) return RTERROR;
  if ((code >= 0 && code <= 9) || (code >= 1000 && code <= 1009)) return acedRetStr(value.text), RTNORM;
  if (code >= 10 && code <= 37) return acedRetPoint(value.point), RTNORM;
  if (code >= 38 && code <= 59) return acedRetReal(value.real), RTNORM;
  if (code >= 60 && code <= 79) return acedRetInt(value.small), RTNORM;
  return RTERROR;
}

// (tk_pairs): the chain that CKxResbuf builds from pairs, as ((code text) ...).
int pairs(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "")) return RTERROR;
  CKxResbuf chain(RTDXF0, L"LINE", 8, L"WALL", 6, L"BYLAYER", 0);
  CKxResbuf out;
  out.Append(acutNewRb(RTLB));
  for (int i = 0; i < chain.Length(); ++i) {
    out.Append(acutBuildList(RTLB, RTSHORT, static_cast<int>(chain[i].restype), RTSTR, chain[i].resval.rstring, RTLE, 0));
  }
  out.Append(acutNewRb(RTLE));
  acedRetList(out);
  return RTNORM;
}

// (tk_isa ename name)
int isA(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "es")) return RTERROR;
  return returnTruth(CKxEntity(a[0]->resval.rlname).IsA(a[1]->resval.rstring));
}

int stdAngle(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "n")) return RTERROR;
  acedRetReal(KxStdAngle(numberOf(a[0])));
  return RTNORM;
}

// (tk_bulge p1 p2 p3)
int bulge(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "ppp")) return RTERROR;
  acedRetReal(KxGetTD(pointOf(a[0]), pointOf(a[1]), pointOf(a[2])));
  return RTNORM;
}

// (tk_arc p1 p2 bulge): (centre radius), nil for a straight segment.
int arc(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "ppn")) return RTERROR;
  AcGePoint3d centre;
  double radius = -1;
  KxPLineToArc(pointOf(a[0]), pointOf(a[1]), numberOf(a[2]), centre, radius);
  if (radius < 0) return returnTruth(false);
  const ads_point c = {centre.x, centre.y, centre.z};
  resbuf* list = acutBuildList(RTLB, RT3DPOINT, c, RTREAL, radius, RTLE, 0);
  acedRetList(list);
  acutRelRb(list);
  return RTNORM;
}

int ucsAngle(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "n")) return RTERROR;
  acedRetReal(KxGetAngUcs2Wcs(numberOf(a[0])));
  return RTNORM;
}

int postCommandString(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "s")) return RTERROR;
  KxPostCommand(a[0]->resval.rstring);
  return returnTruth(true);
}

int sendCommandString(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "s")) return RTERROR;
  KxSendCmdToAcad(a[0]->resval.rstring);
  return returnTruth(true);
}

// Every toolkit call that builds, adopts, copies or releases result buffers, on the entity.
void exerciseChains(const ads_name name) {
  CKxEntity entity(name);
  CKxResbuf data;
  entity.GetResbuf(data);
  wchar_t layer[512] = L"";
  data.GetDxfData(8, layer);
  CKxResbuf copy(data);  // refused: owns nothing
  CKxResbuf built(RTDXF0, L"LINE", 8, layer, 0);
  built = static_cast<resbuf*>(built);
  CKxResbuf adopted(acdbEntGet(name));
  adopted.RelRb();
  CKxResbufBase* node = new CKxResbufBase(L"node");
  delete node;
  CKxResbufBase onStack(L"stack");
  onStack.FreeString();
  int osmode = 0;
  KxGetVar(L"osmode", osmode);
  CString text;
  KxGetVar(L"clayer", text);
  built[99].restype = RTNONE;
}

// (tk_leaks ename): the nodes and strings of the host allocator left live by the toolkit's
// chain calls on the entity: (0 0) when each was given back once.
int leaks(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "e")) return RTERROR;
  const AcutAllocCounts before = acutLiveAllocations();
  exerciseChains(a[0]->resval.rlname);
  const AcutAllocCounts after = acutLiveAllocations();
  resbuf* list = acutBuildList(RTLB, RTLONG, static_cast<int32_t>(after.nodes - before.nodes), RTLONG,
                               static_cast<int32_t>(after.strings - before.strings), RTLE, 0);
  acedRetList(list);
  acutRelRb(list);
  return RTNORM;
}

// (tk_delete ename)
int deleteEntity(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "e")) return RTERROR;
  CKxEntity entity(a[0]->resval.rlname);
  return returnTruth(entity.Delete() && !entity);
}

// (tk_extents ename): (min max), nil without extents.
int extents(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "e")) return RTERROR;
  AcGePoint3d min, max;
  if (!CKxEntity(a[0]->resval.rlname).GetGeomExtend(min, max)) return returnTruth(false);
  const ads_point lo = {min.x, min.y, min.z}, hi = {max.x, max.y, max.z};
  resbuf* list = acutBuildList(RTLB, RT3DPOINT, lo, RT3DPOINT, hi, RTLE, 0);
  acedRetList(list);
  acutRelRb(list);
  return RTNORM;
}

// (tk_point pt colour)
int makePoint(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "pn")) return RTERROR;
  AcGePoint3d at = pointOf(a[0]);
  return returnTruth(KxMakePoint(at, static_cast<int>(numberOf(a[1]))));
}

// (tk_style name font bigfont): the status.
int makeStyle(const std::vector<const resbuf*>& a) {
  if (!argumentsAre(a, "sss")) return RTERROR;
  AcDbObjectId id;
  return returnStatus(KxCreateTextStyle(a[0]->resval.rstring, a[1]->resval.rstring, a[2]->resval.rstring, id));
}

using Function = int (*)(const std::vector<const resbuf*>&);
constexpr Function kFunctions[] = {postLine, makeLayer, makeLayerShort, exists,        dxfValue,          pairs,
                                   isA,      stdAngle,  bulge,          arc,           ucsAngle,          postCommandString,
                                   sendCommandString, leaks, deleteEntity, extents, makePoint, makeStyle};

}  // namespace

const ACHAR* const kFunctionNames[] = {L"tk_postline", L"tk_mklayer", L"tk_mklayer1", L"tk_exists", L"tk_dxf",
                                       L"tk_pairs",    L"tk_isa",     L"tk_stdangle", L"tk_bulge",  L"tk_arc",
                                       L"tk_ucsang",   L"tk_postcmd", L"tk_sendcmd",  L"tk_leaks",  L"tk_delete",
                                       L"tk_extents",  L"tk_point",   L"tk_style"};
const int kFunctionCount = sizeof kFunctions / sizeof kFunctions[0];
static_assert(sizeof kFunctionNames / sizeof kFunctionNames[0] == sizeof kFunctions / sizeof kFunctions[0]);

int callFunction(int code, const resbuf* args) { return kFunctions[code](argumentList(args)); }

void postCommand() {
  AcDbObjectId layerId;
  if (KxCreateLayer(L"TKLAYER", layerId, 2, L"CONTINUOUS", false, false, false, false) != Acad::eOk) return;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  line->setLayer(layerId);
  AcDbObjectId id;
  if (KxPostToDb(line, id) != Acad::eOk) {
    delete line;
    acutPrintf(L"\nTKPOST: not posted");
    return;
  }
  CKxEntity posted(id);
  acutPrintf(L"\nTKPOST: %s posted", posted.IsA(L"line") ? L"a line" : L"something else");
}

}  // namespace sibling

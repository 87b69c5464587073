// The toolkit's result-buffer helpers: system variables read into a caller's variable
// (KxGetVar). The node and chain classes are in KxAdsClass_resbuf.cpp, the entity handles in
// KxAdsClass_entity.cpp.
#include "KxAdsClass.h"

#include <cwchar>

#include "acedads.h"
#include "acutads.h"

namespace {

// Reads the variable into node. A string the host handed over is freed unless keepString,
// so that a variable of another type than the caller's leaks nothing.
int readVariable(const wchar_t* name, resbuf* node, bool keepString) {
  node->rbnext = nullptr;
  const int status = acedGetVar(name, node);
  if (status == RTNORM && node->restype == RTSTR && !keepString && node->resval.rstring != nullptr) {
    acdbFree(node->resval.rstring);
    node->resval.rstring = nullptr;
  }
  return status;
}

}  // namespace

int KxGetVar(const wchar_t* name, int& value) {
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = static_cast<short>(value);
  const int status = readVariable(name, &node, false);
  if (status == RTNORM && node.restype == RTSHORT) value = node.resval.rint;
  return status;
}

int KxGetVar(const wchar_t* name, double& value) {
  resbuf node{};
  node.restype = RTREAL;
  node.resval.rreal = value;
  const int status = readVariable(name, &node, false);
  if (status == RTNORM && node.restype == RTREAL) value = node.resval.rreal;
  return status;
}

int KxGetVar(const wchar_t* name, ads_point value) {
  resbuf node{};
  node.restype = RT3DPOINT;
  ads_point_set(value, node.resval.rpoint);
  const int status = readVariable(name, &node, false);
  if (status != RTNORM) return status;
  if (node.restype == RT3DPOINT) ads_point_set(node.resval.rpoint, value);
  if (node.restype == RTPOINT) {
    value[X] = node.resval.rpoint[X];
    value[Y] = node.resval.rpoint[Y];
    value[Z] = 0.0;
  }
  return status;
}

int KxGetVar(const wchar_t* name, wchar_t* value) {
  resbuf node{};
  const int status = readVariable(name, &node, true);
  if (status != RTNORM || node.restype != RTSTR) return status;
  if (value != nullptr) std::wcscpy(value, node.resval.rstring ? node.resval.rstring : L"");
  if (node.resval.rstring != nullptr) acdbFree(node.resval.rstring);
  return status;
}

int KxGetVar(const wchar_t* name, CString& value) {
  resbuf node{};
  const int status = readVariable(name, &node, true);
  if (status != RTNORM || node.restype != RTSTR) return status;
  value = node.resval.rstring;
  if (node.resval.rstring != nullptr) acdbFree(node.resval.rstring);
  return status;
}

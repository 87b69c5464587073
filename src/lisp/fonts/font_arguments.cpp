// Argument checks of the font functions.
#include "lisp/fonts/font_arguments.h"

const ACHAR* fontStringArgument(const resbuf* node) {
  if (node == nullptr || node->restype != RTSTR || node->resval.rstring == nullptr) return nullptr;
  return node->resval.rstring;
}

bool fontNumberArgument(const resbuf* node, double* value) {
  if (node == nullptr) return false;
  if (node->restype == RTREAL) {
    *value = node->resval.rreal;
    return true;
  }
  if (node->restype == RTSHORT) {
    *value = node->resval.rint;
    return true;
  }
  return false;
}

bool fontPointArgument(const resbuf* node, ads_point value) {
  if (node == nullptr || (node->restype != RT3DPOINT && node->restype != RTPOINT)) return false;
  value[X] = node->resval.rpoint[X];
  value[Y] = node->resval.rpoint[Y];
  value[Z] = node->restype == RT3DPOINT ? node->resval.rpoint[Z] : 0.0;
  return true;
}

// Argument readers of the string functions.
#include "lisp/values/lisp_arguments.h"

#include <climits>
#include <cmath>

namespace {

int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

const ACHAR* stringArgument(const resbuf* node) {
  if (node == nullptr || node->restype != RTSTR) return nullptr;
  return node->resval.rstring != nullptr ? node->resval.rstring : L"";
}

bool integerArgument(const resbuf* node, int* value) {
  if (node == nullptr) return false;
  if (node->restype == RTSHORT) {
    *value = node->resval.rint;
    return true;
  }
  if (node->restype == RTREAL) {
    *value = truncateToInt(node->resval.rreal);
    return true;
  }
  return false;
}

// The argument readers of the LISP functions.
#include "common/arguments.h"

#include <climits>
#include <cmath>

namespace zyn::common {

namespace {

int clampedInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

std::optional<std::int32_t> truncatedReal(double value) {
  const double whole = std::trunc(value);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace

const ACHAR* stringArgument(const resbuf* node) {
  if (node == nullptr || node->restype != RTSTR) return nullptr;
  return node->resval.rstring;
}

bool isNumber(const resbuf* node) {
  return node != nullptr && (node->restype == RTREAL || node->restype == RTSHORT);
}

double numberOf(const resbuf* node) {
  return node->restype == RTSHORT ? static_cast<double>(node->resval.rint) : node->resval.rreal;
}

bool isPoint(const resbuf* node) {
  return node != nullptr && (node->restype == RT3DPOINT || node->restype == RTPOINT);
}

void pointOf(const resbuf* node, ads_point point) {
  point[X] = node->resval.rpoint[X];
  point[Y] = node->resval.rpoint[Y];
  point[Z] = node->restype == RT3DPOINT ? node->resval.rpoint[Z] : 0.0;
}

bool realArgument(const resbuf* node, double* value) {
  if (!isNumber(node)) return false;
  *value = numberOf(node);
  return true;
}

bool pointArgument(const resbuf* node, ads_point point) {
  if (!isPoint(node)) return false;
  pointOf(node, point);
  return true;
}

bool takePoint(const resbuf*& node, ads_point point) {
  if (!pointArgument(node, point)) return false;
  node = node->rbnext;
  return true;
}

bool takeNumber(const resbuf*& node, double& value) {
  if (!realArgument(node, &value)) return false;
  node = node->rbnext;
  return true;
}

bool clampedIntArgument(const resbuf* node, int* value) {
  if (node == nullptr) return false;
  if (node->restype == RTSHORT) {
    *value = node->resval.rint;
    return true;
  }
  if (node->restype == RTREAL) {
    *value = clampedInt(node->resval.rreal);
    return true;
  }
  return false;
}

std::optional<std::int32_t> shortOrRealNumber(const resbuf* node) {
  if (node == nullptr) return std::nullopt;
  if (node->restype == RTSHORT) return node->resval.rint;
  if (node->restype == RTREAL) return truncatedReal(node->resval.rreal);
  return std::nullopt;
}

std::optional<std::int32_t> truncatedNumber(const resbuf* node) {
  if (node == nullptr) return std::nullopt;
  if (node->restype == RTLONG) return node->resval.rlong;
  return shortOrRealNumber(node);
}

}  // namespace zyn::common

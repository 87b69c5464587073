// toallextend: where a ray from a point first meets an entity, found by fence selections of
// shrinking length.
#include <cstdint>

#include "acedads.h"
#include "acedss.h"
#include "acedssget.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "KxAdsClass.h"
#include "lisp/interaction/interaction_functions.h"

namespace zyn::interaction {

namespace {

constexpr double kBisectionEnd = 1e-6;
// A start point lying on an entity passes every test; the halving stops below this length.
constexpr double kShortestRay = 1e-6;

// True when the two sets have a member in common: the members of the smaller set (the second on
// equal lengths) are looked for in the other and gathered in a set of their own.
bool shareMember(const ads_name a, const ads_name b) {
  std::int32_t lengthA = 0, lengthB = 0;
  acedSSLength(a, &lengthA);
  acedSSLength(b, &lengthB);
  const bool aSmaller = lengthA < lengthB;
  const std::int64_t* smaller = aSmaller ? a : b;
  const std::int64_t* other = aSmaller ? b : a;
  const std::int32_t count = aSmaller ? lengthA : lengthB;
  ads_name shared = {};
  if (acedSSAdd(nullptr, nullptr, shared) != RTNORM) return false;
  bool found = false;
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name member = {};
    if (acedSSName(smaller, i, member) != RTNORM) continue;
    if (acedSSMemb(member, other) != RTNORM) continue;
    acedSSAdd(member, shared, shared);
    found = true;
  }
  acedSSFree(shared);
  return found;
}

struct RayTest {
  const double* start;
  double angle;
  const std::int64_t* only;  // null: every entity counts
  ads_point end = {};

  bool operator()(double length) {
    acutPolar(start, angle, length, end);
    const common::ResbufPtr fence(acutBuildList(RTPOINT, start, RTPOINT, end, 0));
    ads_name crossed = {};
    if (acedSSGet(L"F", fence.get(), nullptr, nullptr, crossed) != RTNORM) return false;
    const bool passes = only == nullptr || shareMember(crossed, only);
    acedSSFree(crossed);
    return passes;
  }
};

}  // namespace

int lsp_toallextend(resbuf* args) {
  ads_point start{};
  if (!common::pointArgument(args, start)) return RTNORM;
  const resbuf* node = args->rbnext;
  double angle = common::isNumber(node) ? common::numberOf(node) : 0.0;
  if (angle != 0.0) node = node->rbnext;
  const std::int64_t* only = node && node->restype == RTPICKS ? node->resval.rlname : nullptr;

  double length = 0.0;
  KxGetVar(L"viewsize", length);
  RayTest test{start, angle, only};
  if (!test(length)) {
    acedRetNil();
    return RTNORM;
  }
  do {
    length /= 2.0;
    if (length < kShortestRay) {
      acedRetPoint(start);
      return RTNORM;
    }
  } while (test(length));
  bool passed = false;
  for (double step = length; step > kBisectionEnd;) {
    step /= 2.0;
    length = passed ? length - step : length + step;
    passed = test(length);
  }
  acedRetPoint(test.end);
  return RTNORM;
}

}  // namespace zyn::interaction

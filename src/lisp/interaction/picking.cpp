// gete: picking one entity of a layer where others lie on top of it, with confirmation.
#include <string>
#include <vector>

#include "acdbads.h"
#include "acedads.h"
#include "acedgraph.h"
#include "acedinput.h"
#include "acedpoints.h"
#include "acedss.h"
#include "acedssget.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "glayer1.h"
#include "lisp/entities/make_current.h"
#include "lisp/interaction/host_values.h"
#include "lisp/interaction/interaction_functions.h"

namespace zyn::interaction {

namespace {

constexpr double kFirstHalfSize = 50.0;
constexpr double kMissGrowth = 1.5;
constexpr std::size_t kMostErased = 20;
constexpr double kFlatZ = 1e-9;

struct Name {
  ads_name value;
};

// The search window of a pick: its half-size h and the pick box in drawing units c.
struct SearchReach {
  double halfSize = kFirstHalfSize;
  double pickBox = 0.0;
};

// Entities erased for now so that the nearest-point snap reaches what lies beneath; restored in
// the reverse order however the search ends.
class ErasedForSearch {
 public:
  ~ErasedForSearch() { restore(); }
  bool full() const { return names_.size() >= kMostErased; }
  // Erases the set's members in set order until the limit is reached.
  void eraseMembers(const ads_name set) {
    std::int32_t length = 0;
    acedSSLength(set, &length);
    for (std::int32_t i = 0; i < length && !full(); ++i) {
      Name member{};
      if (acedSSName(set, i, member.value) != RTNORM) continue;
      if (acdbEntDel(member.value) == RTNORM) names_.push_back(member);
    }
  }
  void restore() {
    for (auto it = names_.rbegin(); it != names_.rend(); ++it) acdbEntDel(it->value);
    names_.clear();
  }

 private:
  std::vector<Name> names_;
};

SearchReach startingReach() {
  SearchReach reach;
  const int aperture = shortVariable(L"aperture");
  const int pickbox = shortVariable(L"pickbox");
  if (aperture != pickbox) setShortVariable(L"aperture", pickbox);
  reach.pickBox = pixelsToUnits(pickbox);
  if (reach.pickBox < reach.halfSize) reach.halfSize = reach.pickBox;
  return reach;
}

// Looks for entities of the filter's layer around the pick; true with the candidates in found.
// p is the point of the last search.
bool searchAround(const ads_point pick, SearchReach& reach, const resbuf* filter, ads_name found, ads_point p) {
  ErasedForSearch erased;
  for (;;) {
    ads_point snapped{};
    if (acedOsnap(pick, L"nea", snapped) == RTNORM) {
      copyPoint(snapped, p);
    } else {
      copyPoint(pick, p);
      reach.halfSize = reach.pickBox;
    }
    ads_point first{}, second{};
    pickWindow(p, reach.halfSize, first, second);
    if (acedSSGet(L"C", first, second, filter, found) == RTNORM) return true;
    ads_name anything = {};
    if (acedSSGet(L"C", first, second, nullptr, anything) != RTNORM) return false;
    erased.eraseMembers(anything);
    acedSSFree(anything);
    if (erased.full()) return false;
  }
}

// Highlights the candidate and asks; RTNORM with the keyword, RTNONE for Enter, or RTCAN.
int askAbout(const ads_name candidate, const ACHAR* keywords, const ACHAR* prompt, std::wstring& answer) {
  acedRedraw(candidate, 3);
  acedInitGet(0, keywords);
  ACHAR text[32] = {};
  const int rc = acedGetKword(prompt, text, sizeof text / sizeof text[0]);
  acedRedraw(candidate, 4);
  answer = rc == RTNORM ? text : L"";
  return rc;
}

// The user's choice among the candidates: true with the chosen one in chosen.
bool chooseCandidate(const ads_name found, bool confirm, ads_name chosen) {
  std::int32_t count = 0;
  acedSSLength(found, &count);
  if (count <= 0 || acedSSName(found, 0, chosen) != RTNORM) return false;
  std::wstring answer;
  if (count == 1) {
    if (!confirm) return true;
    const int rc = askAbout(chosen, L"X", L"\n请认定选中的图元/ X-退出/ <确认>: ", answer);
    return (rc == RTNORM && answer != L"X") || rc == RTNONE;
  }
  for (std::int32_t i = 0;; i = (i + 1) % count) {
    if (acedSSName(found, i, chosen) != RTNORM) return false;
    const int rc = askAbout(chosen, L"N X", L"\n*** 点到的图元多于一个, 请认定/ N-下一个/ X-退出/ <确认>: ", answer);
    if (rc == RTNONE || (rc == RTNORM && answer.empty())) return true;
    if (rc != RTNORM || answer == L"X") return false;
  }
}

void returnPick(const ads_name entity, ads_point p) {
  if (p[2] > -kFlatZ && p[2] < kFlatZ) p[2] = 0.0;
  const common::ResbufPtr result(acutBuildList(RTENAME, entity, RT3DPOINT, p, 0));
  acedRetList(result.get());
  entities::makeCurrentEntity(entity);
}

void returnKeyword() {
  ACHAR text[512] = {};
  if (acedGetInput(text, sizeof text / sizeof text[0]) == RTNORM) acedRetStr(text);
}

}  // namespace

int lsp_gete(resbuf* args) {
  const ACHAR* prompt = common::stringArgument(args);
  if (!prompt) return RTNORM;
  const resbuf* node = args->rbnext;
  const ACHAR* layerArgument = common::stringArgument(node);
  if (layerArgument) node = node->rbnext;
  const bool confirm = node && node->restype == RTT;

  std::wstring layer = L"*";
  if (layerArgument) {
    std::wstring expression = layerArgument;
    layer = glayer1(expression.data(), nullptr, 0);
  }
  resbuf filter{};
  filter.restype = 8;
  filter.resval.rstring = layer.data();

  SearchReach reach = startingReach();
  for (;;) {
    ads_name picked = {};
    ads_point pick{};
    const int rc = acedEntSel(prompt, picked, pick);
    if (rc == RTKWORD) returnKeyword();
    if (rc != RTNORM) return RTNORM;
    ads_name found = {};
    ads_point p{};
    if (!searchAround(pick, reach, &filter, found, p)) {
      acutPrintf(L"\n*** 没有点到%s层的图元, 请再试一次!", layerArgument ? layerArgument : L"*");
      reach.halfSize *= kMissGrowth;
      reach.pickBox *= kMissGrowth;
      continue;
    }
    ads_name chosen = {};
    const bool accepted = chooseCandidate(found, confirm, chosen);
    acedSSFree(found);
    if (accepted) returnPick(chosen, p);
    return RTNORM;
  }
}

}  // namespace zyn::interaction

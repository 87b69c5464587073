// Building result lists.
#include "common/result_chain.h"

#include "acedads.h"
#include "acutads.h"

namespace zyn::common {

void ResultChain::append(resbuf* node) {
  if (node == nullptr) return;
  if (tail_ == nullptr) {
    head_.reset(node);
  } else {
    tail_->rbnext = node;
  }
  tail_ = node;
}

void ResultChain::addString(const ACHAR* text) {
  resbuf* node = acutNewRb(RTSTR);
  if (node == nullptr) return;
  node->resval.rstring = acutNewString(text != nullptr ? text : L"");
  append(node);
}

void ResultChain::addReal(double value) {
  resbuf* node = acutNewRb(RTREAL);
  if (node == nullptr) return;
  node->resval.rreal = value;
  append(node);
}

void ResultChain::addNil() { append(acutNewRb(RTNIL)); }

void ResultChain::addPoint(const ads_point point) {
  resbuf* node = acutNewRb(RT3DPOINT);
  if (node == nullptr) return;
  for (int i = 0; i < 3; ++i) node->resval.rpoint[i] = point[i];
  append(node);
}

void ResultChain::beginList() { append(acutNewRb(RTLB)); }

void ResultChain::endList() { append(acutNewRb(RTLE)); }

// The host gives a chain that is one bracketed list back as that list, so a result of a single
// item would lose a level. Bracketed as a whole, the chain always comes back as the list of its
// items.
void ResultChain::returnToLisp() const {
  if (head_ == nullptr) {
    acedRetNil();
    return;
  }
  ResbufPtr open(acutNewRb(RTLB));
  ResbufPtr close(acutNewRb(RTLE));
  if (open == nullptr || close == nullptr) return;
  open->rbnext = head_.get();
  tail_->rbnext = close.get();
  acedRetList(open.get());
  open->rbnext = nullptr;
  tail_->rbnext = nullptr;
}

}  // namespace zyn::common

// Building result lists for the slide functions.
#include "lisp/slides/result_chain.h"

#include "acedads.h"
#include "acutads.h"

ResultChain::~ResultChain() {
  if (head_ != nullptr) acutRelRb(head_);
}

void ResultChain::append(resbuf* node) {
  if (node == nullptr) return;
  if (tail_ == nullptr) {
    head_ = node;
  } else {
    tail_->rbnext = node;
  }
  tail_ = node;
}

void ResultChain::addString(const std::wstring& text) {
  resbuf* node = acutNewRb(RTSTR);
  if (node == nullptr) return;
  node->resval.rstring = acutNewString(text.c_str());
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
  resbuf* open = acutNewRb(RTLB);
  resbuf* close = acutNewRb(RTLE);
  if (open == nullptr || close == nullptr) {
    acutRelRb(open);
    acutRelRb(close);
    return;
  }
  open->rbnext = head_;
  tail_->rbnext = close;
  acedRetList(open);
  open->rbnext = nullptr;
  tail_->rbnext = nullptr;
  acutRelRb(open);
  acutRelRb(close);
}

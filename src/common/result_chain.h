// A LISP result list built node by node and handed to LISP once.
#pragma once

#include <string>

#include "adsdef.h"
#include "common/result_buffer_ptr.h"

namespace zyn::common {

class ResultChain {
 public:
  void addString(const ACHAR* text);  // a null text is added as ""
  void addString(const std::wstring& text) { addString(text.c_str()); }
  void addReal(double value);
  void addNil();
  void addPoint(const ads_point point);
  void beginList();
  void endList();

  bool empty() const { return head_ == nullptr; }
  // The chain as the LISP list of its items, nil when nothing was added; it stays owned here.
  void returnToLisp() const;

 private:
  void append(resbuf* node);
  ResbufPtr head_;
  resbuf* tail_ = nullptr;
};

}  // namespace zyn::common

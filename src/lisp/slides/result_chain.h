// A result list built node by node and handed to LISP once.
#pragma once

#include <string>

#include "adsdef.h"

class ResultChain {
 public:
  ResultChain() = default;
  ~ResultChain();
  ResultChain(const ResultChain&) = delete;
  ResultChain& operator=(const ResultChain&) = delete;

  void addString(const std::wstring& text);
  void addNil();
  void addPoint(const ads_point point);
  void beginList();
  void endList();

  bool empty() const { return head_ == nullptr; }
  // The chain as the LISP list of its items (nil when nothing was added); it stays owned here.
  void returnToLisp() const;

 private:
  void append(resbuf* node);
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

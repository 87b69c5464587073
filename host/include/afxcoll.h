// The application framework's list of strings, CStringList, as the toolkit uses it. A position
// names one element (null is "none"); it stays good until that element is removed.
#pragma once

#include <cstdint>

#include "afxstr.h"

struct __POSITION {};
typedef __POSITION* POSITION;
typedef intptr_t INT_PTR;

class CStringList {
 public:
  explicit CStringList(INT_PTR blockSize = 10);
  ~CStringList();
  CStringList(const CStringList&) = delete;
  CStringList& operator=(const CStringList&) = delete;

  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  CString& GetHead();
  const CString& GetHead() const;
  CString& GetTail();
  const CString& GetTail() const;
  CString RemoveHead();
  CString RemoveTail();

  POSITION AddHead(const wchar_t* text);
  POSITION AddHead(const CString& text) { return AddHead(text.GetString()); }
  POSITION AddTail(const wchar_t* text);
  POSITION AddTail(const CString& text) { return AddTail(text.GetString()); }
  // Appends (or puts in front) every string of the other list, in its order.
  void AddHead(CStringList* other);
  void AddTail(CStringList* other);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // The string at position, which then moves on to the next (or previous) one, null at the end.
  CString& GetNext(POSITION& position);
  const CString& GetNext(POSITION& position) const;
  CString& GetPrev(POSITION& position);
  const CString& GetPrev(POSITION& position) const;
  CString& GetAt(POSITION position);
  const CString& GetAt(POSITION position) const;
  void SetAt(POSITION position, const wchar_t* text);
  void RemoveAt(POSITION position);
  POSITION InsertBefore(POSITION position, const wchar_t* text);
  POSITION InsertAfter(POSITION position, const wchar_t* text);

  // The first element equal to text (exact, case-sensitive) after startAfter (from the head when
  // null), or null.
  POSITION Find(const wchar_t* text, POSITION startAfter = nullptr) const;
  // The element at index (0 the head), or null.
  POSITION FindIndex(INT_PTR index) const;

 private:
  struct Node;
  static Node* nodeOf(POSITION position);
  Node* link(Node* before, Node* after, const wchar_t* text);
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  INT_PTR count_ = 0;
};

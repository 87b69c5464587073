// CStringList: a doubly linked list of CStrings whose positions are its nodes.
#include "afxcoll.h"

#include <utility>

struct CStringList::Node : __POSITION {
  CString text;
  Node* prev = nullptr;
  Node* next = nullptr;
};

CStringList::Node* CStringList::nodeOf(POSITION position) { return static_cast<Node*>(position); }

CStringList::CStringList(INT_PTR) {}

CStringList::~CStringList() { RemoveAll(); }

CStringList::Node* CStringList::link(Node* before, Node* after, const wchar_t* text) {
  Node* node = new Node;
  node->text = text;
  node->prev = before;
  node->next = after;
  (before ? before->next : head_) = node;
  (after ? after->prev : tail_) = node;
  ++count_;
  return node;
}

CString& CStringList::GetHead() { return head_->text; }
const CString& CStringList::GetHead() const { return head_->text; }
CString& CStringList::GetTail() { return tail_->text; }
const CString& CStringList::GetTail() const { return tail_->text; }

CString CStringList::RemoveHead() {
  CString text = head_->text;
  RemoveAt(head_);
  return text;
}

CString CStringList::RemoveTail() {
  CString text = tail_->text;
  RemoveAt(tail_);
  return text;
}

POSITION CStringList::AddHead(const wchar_t* text) { return link(nullptr, head_, text); }
POSITION CStringList::AddTail(const wchar_t* text) { return link(tail_, nullptr, text); }

void CStringList::AddHead(CStringList* other) {
  if (!other || other == this) return;
  for (Node* n = other->tail_; n; n = n->prev) AddHead(n->text);
}

void CStringList::AddTail(CStringList* other) {
  if (!other || other == this) return;
  for (Node* n = other->head_; n; n = n->next) AddTail(n->text);
}

void CStringList::RemoveAll() {
  while (head_) {
    Node* next = head_->next;
    delete head_;
    head_ = next;
  }
  tail_ = nullptr;
  count_ = 0;
}

POSITION CStringList::GetHeadPosition() const { return head_; }
POSITION CStringList::GetTailPosition() const { return tail_; }

const CString& CStringList::GetNext(POSITION& position) const {
  Node* node = nodeOf(position);
  position = node->next;
  return node->text;
}

const CString& CStringList::GetPrev(POSITION& position) const {
  Node* node = nodeOf(position);
  position = node->prev;
  return node->text;
}

// The non-const steps share the const ones: the list owns its nodes either way.
CString& CStringList::GetNext(POSITION& position) {
  return const_cast<CString&>(std::as_const(*this).GetNext(position));
}

CString& CStringList::GetPrev(POSITION& position) {
  return const_cast<CString&>(std::as_const(*this).GetPrev(position));
}

CString& CStringList::GetAt(POSITION position) { return nodeOf(position)->text; }
const CString& CStringList::GetAt(POSITION position) const { return nodeOf(position)->text; }
void CStringList::SetAt(POSITION position, const wchar_t* text) { nodeOf(position)->text = text; }

void CStringList::RemoveAt(POSITION position) {
  Node* node = nodeOf(position);
  (node->prev ? node->prev->next : head_) = node->next;
  (node->next ? node->next->prev : tail_) = node->prev;
  delete node;
  --count_;
}

POSITION CStringList::InsertBefore(POSITION position, const wchar_t* text) {
  if (!position) return AddHead(text);
  Node* node = nodeOf(position);
  return link(node->prev, node, text);
}

POSITION CStringList::InsertAfter(POSITION position, const wchar_t* text) {
  if (!position) return AddTail(text);
  Node* node = nodeOf(position);
  return link(node, node->next, text);
}

POSITION CStringList::Find(const wchar_t* text, POSITION startAfter) const {
  CString wanted(text);
  for (Node* n = startAfter ? nodeOf(startAfter)->next : head_; n; n = n->next)
    if (n->text == wanted) return n;
  return nullptr;
}

POSITION CStringList::FindIndex(INT_PTR index) const {
  if (index < 0) return nullptr;
  Node* n = head_;
  while (n && index-- > 0) n = n->next;
  return n;
}

// Sorting LISP functions: sort and sortd order numbers, sort1 and sortd1 order points and lists by
// a numeric key. They relink the argument nodes themselves and put the chain back afterwards.
#include <algorithm>
#include <vector>

#include "acedads.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "lisp/values/values_functions.h"

namespace zyn::values {

using zyn::common::isNumber;
using zyn::common::numberOf;

namespace {

// The fixed capacities callers rely on; a longer argument list gives no result.
constexpr std::size_t kMaxNumbers = 3000;
constexpr std::size_t kMaxElements = 2950;

// Links the nodes in their incoming order again, so the dispatcher releases a whole chain.
void relinkIncoming(const std::vector<resbuf*>& nodes) {
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->rbnext = nodes[i + 1];
  nodes.back()->rbnext = nullptr;
}

int sortNumbers(resbuf* args, bool dropDuplicates) {
  std::vector<resbuf*> incoming;
  for (resbuf* rb = args; rb != nullptr; rb = rb->rbnext) {
    if (!isNumber(rb) || incoming.size() == kMaxNumbers) return RTNORM;
    incoming.push_back(rb);
  }
  if (incoming.empty()) return RTNORM;
  for (resbuf* rb : incoming) {
    if (rb->restype != RTSHORT) continue;
    const double value = rb->resval.rint;
    rb->restype = RTREAL;
    rb->resval.rreal = value;
  }

  std::vector<resbuf*> sorted = incoming;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const resbuf* a, const resbuf* b) { return a->resval.rreal < b->resval.rreal; });
  resbuf* head = sorted.front();
  resbuf* last = head;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (dropDuplicates && sorted[i]->resval.rreal == last->resval.rreal) continue;
    last->rbnext = sorted[i];
    last = sorted[i];
  }
  last->rbnext = nullptr;
  acedRetList(head);
  relinkIncoming(incoming);
  return RTNORM;
}

// One element of sort1: a point node, or a list from its RTLB to its closing node.
struct Element {
  double key;
  resbuf* first;
  resbuf* last;
  resbuf* after;
};

// The closing node of the list whose first item is `item`, counting nested lists and dotted
// pairs; null when the chain ends first.
resbuf* closingNode(resbuf* item) {
  int depth = 1;
  for (resbuf* rb = item->rbnext; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == RTLB) ++depth;
    if (rb->restype == RTLE || rb->restype == RTDOTE) --depth;
    if (depth == 0) return rb;
  }
  return nullptr;
}

bool readElement(resbuf* rb, Element& element) {
  element.first = rb;
  if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
    element.key = rb->resval.rpoint[X];
    element.last = rb;
  } else if (rb->restype == RTLB) {
    resbuf* item = rb->rbnext;
    if (item == nullptr || !isNumber(item)) return false;
    element.key = numberOf(item);
    element.last = closingNode(item);
    if (element.last == nullptr) return false;
  } else {
    return false;
  }
  element.after = element.last->rbnext;
  return true;
}

int sortElements(resbuf* args, bool dropDuplicates) {
  std::vector<Element> incoming;
  for (resbuf* rb = args; rb != nullptr;) {
    Element element;
    if (incoming.size() == kMaxElements || !readElement(rb, element)) return RTNORM;
    incoming.push_back(element);
    rb = element.after;
  }
  if (incoming.empty()) return RTNORM;
  zyn::common::ResbufPtr open(acutNewRb(RTLB));
  const zyn::common::ResbufPtr close(acutNewRb(RTLE));
  if (open == nullptr || close == nullptr) return RTNORM;

  std::vector<const Element*> sorted;
  for (const Element& element : incoming) sorted.push_back(&element);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Element* a, const Element* b) { return a->key < b->key; });
  open->rbnext = sorted.front()->first;
  const Element* last = sorted.front();
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (dropDuplicates && sorted[i]->key == last->key) continue;
    last->last->rbnext = sorted[i]->first;
    last = sorted[i];
  }
  last->last->rbnext = close.get();
  acedRetList(open.get());

  open->rbnext = nullptr;
  for (const Element& element : incoming) element.last->rbnext = element.after;
  return RTNORM;
}

}  // namespace

int lsp_sort(resbuf* args) { return sortNumbers(args, false); }

int lsp_sortd(resbuf* args) { return sortNumbers(args, true); }

int lsp_sort1(resbuf* args) { return sortElements(args, false); }

int lsp_sortd1(resbuf* args) { return sortElements(args, true); }

}  // namespace zyn::values

// (takeout key element ...): the elements without the first one whose key matches.
#include <cwchar>

#include "acedads.h"
#include "common/arguments.h"
#include "lisp/entities/entities_functions.h"

namespace zyn::entities {

using zyn::common::isNumber;
using zyn::common::isPoint;
using zyn::common::numberOf;

namespace {

enum class KeyKind { Number, Text, Point, Name, None };

KeyKind kindOf(const resbuf* key) {
  switch (key->restype) {
    case RTREAL:
    case RTSHORT:
      return KeyKind::Number;
    case RTSTR:
      return KeyKind::Text;
    case RTPOINT:
    case RT3DPOINT:
      return KeyKind::Point;
    case RTENAME:
      return KeyKind::Name;
    default:
      return KeyKind::None;
  }
}

// The last node of the element that begins at first: a point node alone, or a list to the node
// that brings its depth back to 0 (counted from after its first item). Null when first begins
// no element.
const resbuf* elementEnd(const resbuf* first) {
  if (isPoint(first)) return first;
  if (first->restype != RTLB) return nullptr;
  const resbuf* node = first->rbnext;
  if (!node) return first;
  int depth = 1;
  while (node->rbnext) {
    node = node->rbnext;
    if (node->restype == RTLB) ++depth;
    if (node->restype == RTLE || node->restype == RTDOTE) --depth;
    if (depth == 0) break;
  }
  return node;
}

bool itemMatches(const resbuf* key, KeyKind kind, const resbuf* item) {
  switch (kind) {
    case KeyKind::Number:
      return isNumber(item) && numberOf(item) == numberOf(key);
    case KeyKind::Text:
      return item->restype == RTSTR && item->resval.rstring && key->resval.rstring &&
             std::wcscmp(item->resval.rstring, key->resval.rstring) == 0;
    case KeyKind::Point:
      return isPoint(item) && item->resval.rpoint[0] == key->resval.rpoint[0] &&
             item->resval.rpoint[1] == key->resval.rpoint[1] && item->resval.rpoint[2] == key->resval.rpoint[2];
    case KeyKind::Name:
      return item->restype == RTENAME && item->resval.rlname[0] == key->resval.rlname[0] &&
             item->resval.rlname[1] == key->resval.rlname[1];
    case KeyKind::None:
      break;
  }
  return false;
}

bool elementMatches(const resbuf* key, KeyKind kind, const resbuf* element) {
  // A point matches a number key by its X only.
  if (isPoint(element)) return kind == KeyKind::Number && element->resval.rpoint[0] == numberOf(key);
  const resbuf* item = element->rbnext;
  return item && itemMatches(key, kind, item);
}

// The elements from first on, as one list whatever their number (a single list element would
// otherwise come back as the list itself).
void returnElements(resbuf* first) {
  if (!first) return;
  resbuf close{};
  close.restype = RTLE;
  resbuf open{};
  open.restype = RTLB;
  open.rbnext = first;
  resbuf* last = first;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = &close;
  acedRetList(&open);
  last->rbnext = nullptr;
}

}  // namespace

int lsp_takeout(resbuf* args) {
  if (!args) return RTNORM;
  const KeyKind kind = kindOf(args);
  resbuf* elements = args->rbnext;
  if (kind == KeyKind::None || !elements) return RTNORM;
  resbuf* previousEnd = nullptr;
  for (resbuf* element = elements; element;) {
    resbuf* end = const_cast<resbuf*>(elementEnd(element));
    if (!end) return RTNORM;
    if (!elementMatches(args, kind, element)) {
      previousEnd = end;
      element = end->rbnext;
      continue;
    }
    if (!previousEnd) {
      returnElements(end->rbnext);
      return RTNORM;
    }
    // Relinked around the element for the result only; the chain belongs to the caller.
    previousEnd->rbnext = end->rbnext;
    returnElements(elements);
    previousEnd->rbnext = element;
    return RTNORM;
  }
  returnElements(elements);
  return RTNORM;
}

}  // namespace zyn::entities

// setview: the view of the viewport from a view descriptor, a VIEW table entry's list as
// tblsearch gives it: the centre (10, display system) and height (40), and the view direction
// (11), target (12) and twist (50) where it has them.
#include <cmath>

#include "editor/editor.h"
#include "editor/sysvars.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

const Value* groupOf(const Value& data, int code) {
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (item.isCons() && car(item).type() == Type::Int && car(item).asInt() == code) return &cdr(item);
  }
  return nullptr;
}

bool pointOf(const Value* v, VarPoint& out) {
  double c[3];
  if (!v || !pointCoordinates(*v, c)) return false;
  out = {c[0], c[1], c[2]};
  return true;
}

// (setview descriptor [viewport]): the descriptor once the view shows it. The one viewport is
// number 2 (vports); another number gives nil. A descriptor without a centre and a positive
// height is a bad argument.
Value setviewOf(Args& args) {
  args.expect(1, 2);
  const Value& descriptor = properList(args, 0);
  if (args.has(1) && !args[1].isNil() && args.integer(1) != 2) return Value();
  VarPoint centre, direction, target;
  const Value* height = groupOf(descriptor, 40);
  if (!pointOf(groupOf(descriptor, 10), centre) || !height || !height->isNumber() || height->asNumber() <= 0)
    raiseBadValue(L"view descriptor", descriptor);
  editor::Editor& ed = args.interp().editor;
  if (pointOf(groupOf(descriptor, 11), direction) &&
      (direction.x != 0 || direction.y != 0 || direction.z != 0))
    ed.sysvars().store(L"viewdir", direction);
  if (pointOf(groupOf(descriptor, 12), target)) ed.sysvars().store(L"target", target);
  if (const Value* twist = groupOf(descriptor, 50); twist && twist->isNumber())
    ed.sysvars().store(L"viewtwist", twist->asNumber());
  editor::ViewState view = ed.view();
  view.centre = {centre.x, centre.y, 0};
  view.height = height->asNumber();
  ed.previousViews.push_back(ed.view());
  if (ed.previousViews.size() > 10) ed.previousViews.erase(ed.previousViews.begin());
  ed.setView(view);
  return args[0];
}

}  // namespace

ZYN_LISP_BUILTIN(L"setview", setviewOf);

}  // namespace zyn::lisp

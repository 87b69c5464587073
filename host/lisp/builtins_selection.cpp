// LISP's ssget in all its forms and osnap.
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "acedssget.h"
#include "acutads.h"
#include "db/group.h"
#include "editor/editor.h"
#include "editor/selection/object_snap.h"
#include "editor/selection/selection_api.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

// A list of two or three numbers.
bool pointOf(const Value& v, ads_point out) {
  if (!v.isCons()) return false;
  int n = 0;
  out[2] = 0;
  for (Value p = v; p.isCons(); p = cdr(p)) {
    if (n == 3 || !car(p).isNumber()) return false;
    out[n++] = car(p).asNumber();
    if (!cdr(p).isList()) return false;
  }
  return n >= 2;
}

Value pointValue(const ads_point p) {
  ListBuilder b;
  for (int i = 0; i < 3; ++i) b.add(Value::real(p[i]));
  return b.take();
}

// A chain built here and released when it goes out of scope.
struct Chain {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  ~Chain() { acutRelRb(head); }
  resbuf* add(int type) {
    resbuf* rb = acutNewRb(type);
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
    return rb;
  }
};

[[noreturn]] void badList(const std::wstring& why) { raise(L"bad SSGET list: " + why); }

// One (code . value) of a filter list as its node.
void addFilterItem(Chain& chain, const Value& item) {
  if (!item.isCons() || car(item).type() != Type::Int) badList(L"each item is a list that begins with a group code: " + prin1Text(item));
  const int code = car(item).asInt();
  const Value& rest = cdr(item);
  if (code == -3) {
    chain.add(-3);
    for (Value p = rest; p.isCons(); p = cdr(p)) {
      const Value& app = car(p);
      if (!app.isCons() || car(app).type() != Type::Str) badList(L"-3 takes lists of application names: " + prin1Text(item));
      chain.add(1001)->resval.rstring = acutNewString(car(app).as<String>()->text.c_str());
    }
    return;
  }
  if (code < -32768 || code > 32767) badList(L"no group has the code " + std::to_wstring(code));
  resbuf* rb = chain.add(code);
  const db::GroupKind kind = code == -4 ? db::GroupKind::String : db::groupKind(code);
  switch (kind) {
    case db::GroupKind::String:
    case db::GroupKind::Handle:
    case db::GroupKind::OwnHandle:
      if (rest.type() != Type::Str) badList(L"group " + std::to_wstring(code) + L" takes a text: " + prin1Text(item));
      rb->resval.rstring = acutNewString(rest.as<String>()->text.c_str());
      return;
    case db::GroupKind::Point:
      if (!pointOf(rest, rb->resval.rpoint)) badList(L"group " + std::to_wstring(code) + L" takes a point: " + prin1Text(item));
      return;
    case db::GroupKind::Real:
      if (!rest.isNumber()) badList(L"group " + std::to_wstring(code) + L" takes a number: " + prin1Text(item));
      rb->resval.rreal = rest.asNumber();
      return;
    case db::GroupKind::Int16:
    case db::GroupKind::Bool:
    case db::GroupKind::Int32:
    case db::GroupKind::Int64:
      if (rest.type() != Type::Int) badList(L"group " + std::to_wstring(code) + L" takes an integer: " + prin1Text(item));
      if (kind == db::GroupKind::Int32) rb->resval.rlong = rest.asInt();
      else if (kind == db::GroupKind::Int64) rb->resval.mnInt64 = rest.asInt();
      else rb->resval.rint = short(rest.asInt());
      return;
    case db::GroupKind::Invalid: break;
  }
  badList(L"no group has the code " + std::to_wstring(code));
}

void filterChain(Chain& chain, const Value& list) {
  if (!list.isList()) raiseBadType(messages::kListp, list);
  for (Value p = list; p.isCons(); p = cdr(p)) addFilterItem(chain, car(p));
}

Value selection(editor::Editor& editor, const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter) {
  ads_name ss;
  std::wstring why;
  const int rc = editor::selectionGet(editor, mode, pt1, pt2, filter, ss, &why);
  if (rc == RTNORM) return makePickset(ss[0], ss[1]);
  // Esc at "Select objects:" ends the program's expression, as at any other request.
  if (rc == RTCAN) raise(L"Function cancelled");
  if (!why.empty()) raise(why);
  return Value();
}

// (ssget [mode] [pt1 [pt2]] [point-list] [filter])
Value ssget(Args& args) {
  args.expect(0, 4);
  Chain filter;
  if (args.size() == 0 || args[0].isNil()) {
    if (args.size() > 1) raiseTooMany();
    return selection(args.interp().editor, nullptr, nullptr, nullptr, nullptr);
  }
  const Value& first = args[0];
  ads_point p1, p2;
  if (first.type() != Type::Str) {
    if (pointOf(first, p1)) {
      args.expect(1, 2);
      if (args.has(1)) filterChain(filter, args[1]);
      return selection(args.interp().editor, nullptr, p1, nullptr, filter.head);
    }
    // A filter alone: the person chooses, the filter passes.
    args.expect(1);
    filterChain(filter, first);
    if (!filter.head) return selection(args.interp().editor, nullptr, nullptr, nullptr, nullptr);
    return selection(args.interp().editor, nullptr, nullptr, nullptr, filter.head);
  }
  const std::wstring& mode = first.as<String>()->text;
  std::wstring m = mode;
  if (!m.empty() && m[0] == L'_') m.erase(0, 1);
  for (wchar_t& c : m) c = wchar_t(std::towupper(wint_t(c)));
  if (!editor::isSelectionMode(mode.c_str())) raiseBadValue(L"ssget mode", first);
  if (m == L"W" || m == L"C") {
    args.expect(3, 4);
    if (!pointOf(args[1], p1)) raiseBadType(L"point", args[1]);
    if (!pointOf(args[2], p2)) raiseBadType(L"point", args[2]);
    if (args.has(3)) filterChain(filter, args[3]);
    return selection(args.interp().editor, mode.c_str(), p1, p2, filter.head);
  }
  if (m == L"F" || m == L"WP" || m == L"CP") {
    args.expect(2, 3);
    Chain fence;
    if (!args[1].isCons()) raiseBadType(messages::kConsp, args[1]);
    for (Value p = args[1]; p.isCons(); p = cdr(p)) {
      resbuf* rb = fence.add(RT3DPOINT);
      if (!pointOf(car(p), rb->resval.rpoint)) raiseBadType(L"point", car(p));
    }
    if (args.has(2)) filterChain(filter, args[2]);
    return selection(args.interp().editor, mode.c_str(), fence.head, nullptr, filter.head);
  }
  args.expect(1, 2);
  if (args.has(1)) filterChain(filter, args[1]);
  return selection(args.interp().editor, mode.c_str(), nullptr, nullptr, filter.head);
}

// (osnap point modes): the snapped point, or nil.
Value osnap(Args& args) {
  args.expect(2);
  ads_point p, out;
  if (!pointOf(args[0], p)) raiseBadType(L"point", args[0]);
  const std::wstring& modes = args.string(1);
  if (editor::osnapPoint(args.interp().editor, p, modes.c_str(), out) != RTNORM) return Value();
  return pointValue(out);
}

}  // namespace

ZYN_LISP_BUILTIN(L"ssget", ssget);
ZYN_LISP_BUILTIN(L"osnap", osnap);

}  // namespace zyn::lisp

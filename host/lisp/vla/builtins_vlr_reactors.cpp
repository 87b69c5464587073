// Reactors: the vlr- constructors, vlr-reactors, vlr-add, vlr-remove and the accessors. A
// headless host has no editor events to report, so reactors are kept and can be asked about,
// but their callbacks are never called.
#include <cwctype>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "lisp/builtin_registry.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"

namespace zyn::lisp::vla {

namespace {

// The reactor types, as the object model spells them (the keyword is ":" and this in upper case).
constexpr const wchar_t* kReactorTypes[] = {
    L"VLR-AcDb-Reactor",     L"VLR-Command-Reactor",       L"VLR-DeepClone-Reactor", L"VLR-DocManager-Reactor",
    L"VLR-DWG-Reactor",      L"VLR-DXF-Reactor",           L"VLR-Editor-Reactor",    L"VLR-Insert-Reactor",
    L"VLR-Linker-Reactor",   L"VLR-Lisp-Reactor",          L"VLR-Miscellaneous-Reactor", L"VLR-Mouse-Reactor",
    L"VLR-Object-Reactor",   L"VLR-SysVar-Reactor",        L"VLR-Toolbar-Reactor",   L"VLR-Undo-Reactor",
    L"VLR-Wblock-Reactor",   L"VLR-Window-Reactor",        L"VLR-XREF-Reactor",
};

struct Reactor : OpaqueObject {
  explicit Reactor(const wchar_t* t) : type(t) {}
  std::wstring printed() const override { return L"#<" + std::wstring(type) + L">"; }
  const wchar_t* typeName() const override { return L"VLR-OBJECT"; }
  const wchar_t* type;
  Value data;
  Value reactions;  // ((event . function) ...)
  Value owners;     // object reactors: the objects that would notify it
  bool added = true;
  bool persistent = false;
  Value notification;  // :active-document-only or :all-documents
};

Reactor* reactorOf(const Value& v) {
  if (v.type() != Type::Opaque) return nullptr;
  return dynamic_cast<Reactor*>(v.as<OpaqueObject>());
}

Reactor& reactorArg(Args& args, size_t i) {
  Reactor* r = reactorOf(args[i]);
  if (!r) raiseBadType(L"VLR-OBJECT", args[i]);
  return *r;
}

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(std::towupper(c));
  return s;
}

Value typeKeyword(Interp& interp, const wchar_t* type) {
  return Value::symbol(intern(interp, L":" + upper(type)));
}

// The callbacks: a list of (event . function) pairs.
const Value& reactionsArg(Args& args, size_t i) {
  const Value& reactions = args.list(i);
  for (const Value* p = &reactions; p->isCons(); p = &cdr(*p))
    if (!car(*p).isCons() || car(car(*p)).type() != Type::Sym) raiseBadType(messages::kConsp, car(*p));
  return reactions;
}

Value keep(Args& args, Reactor* r) {
  Value value = Value::object(r);
  r->notification = Value::symbol(intern(args.interp(), L":ACTIVE-DOCUMENT-ONLY"));
  args.interp().reactors.push_back(value);
  return value;
}

// (vlr-object-reactor owners data callbacks)
Value objectReactorOf(Args& args) {
  args.expect(3);
  const Value& owners = args.list(0);
  for (const Value* p = &owners; p->isCons(); p = &cdr(*p))
    if (!vlaObject(car(*p))) raiseBadType(L"VLA-OBJECT", car(*p));
  auto* r = new Reactor(L"VLR-Object-Reactor");
  r->owners = owners;
  r->data = args[1];
  r->reactions = reactionsArg(args, 2);
  return keep(args, r);
}

// (vlr-TYPE-reactor data callbacks) for every other type.
template <size_t Index>
Value typedReactorOf(Args& args) {
  args.expect(2);
  auto* r = new Reactor(kReactorTypes[Index]);
  r->data = args[0];
  r->reactions = reactionsArg(args, 1);
  return keep(args, r);
}

// The reactors of the types asked for (all when none is), a list for each type in the order
// its first reactor was made.
Value reactorLists(Interp& interp, std::span<const Value> types, bool added) {
  std::vector<const wchar_t*> order;
  for (const Value& v : interp.reactors) {
    Reactor* r = reactorOf(v);
    if (r->added != added) continue;
    bool seen = false;
    for (const wchar_t* t : order) seen = seen || t == r->type;
    if (!seen) order.push_back(r->type);
  }
  ListBuilder out;
  for (const wchar_t* type : order) {
    Value keyword = typeKeyword(interp, type);
    bool asked = types.empty();
    for (const Value& t : types)
      if (t.type() == Type::Sym && t.asSymbol() == keyword.asSymbol()) asked = true;
    if (!asked) continue;
    ListBuilder group;
    group.add(keyword);
    for (const Value& v : interp.reactors) {
      Reactor* r = reactorOf(v);
      if (r->type == type && r->added == added) group.add(v);
    }
    out.add(group.take());
  }
  return out.take();
}

Value vlrReactorsOf(Args& args) { return reactorLists(args.interp(), args.all(), true); }

Value vlrRemoveOf(Args& args) {
  args.expect(1);
  reactorArg(args, 0).added = false;
  return args[0];
}

Value vlrAddOf(Args& args) {
  args.expect(1);
  reactorArg(args, 0).added = true;
  return args[0];
}

// (vlr-remove-all [type]): disables the reactors of the type (or all); the lists of those disabled.
Value vlrRemoveAllOf(Args& args) {
  args.expect(0, 1);
  Symbol* type = args.has(0) ? args.symbol(0) : nullptr;
  Value removed = reactorLists(args.interp(), args.all(), true);
  for (const Value& v : args.interp().reactors) {
    Reactor* r = reactorOf(v);
    if (!type || typeKeyword(args.interp(), r->type).asSymbol() == type) r->added = false;
  }
  return removed;
}

Value vlrAddedPOf(Args& args) {
  args.expect(1);
  return truth(reactorArg(args, 0).added);
}

Value vlrDataOf(Args& args) {
  args.expect(1);
  return reactorArg(args, 0).data;
}

Value vlrDataSetOf(Args& args) {
  args.expect(2);
  reactorArg(args, 0).data = args[1];
  return args[1];
}

Value vlrOwnersOf(Args& args) {
  args.expect(1);
  return reactorArg(args, 0).owners;
}

Value vlrOwnerAddOf(Args& args) {
  args.expect(2);
  Reactor& r = reactorArg(args, 0);
  if (!vlaObject(args[1])) raiseBadType(L"VLA-OBJECT", args[1]);
  ListBuilder b;
  for (const Value* p = &r.owners; p->isCons(); p = &cdr(*p)) b.add(car(*p));
  b.add(args[1]);
  r.owners = b.take();
  return args[1];
}

Value vlrOwnerRemoveOf(Args& args) {
  args.expect(2);
  Reactor& r = reactorArg(args, 0);
  ListBuilder b;
  for (const Value* p = &r.owners; p->isCons(); p = &cdr(*p))
    if (!(vlaObject(car(*p)) && vlaObject(car(*p)) == vlaObject(args[1]))) b.add(car(*p));
  r.owners = b.take();
  return args[1];
}

Value vlrReactionsOf(Args& args) {
  args.expect(1);
  return reactorArg(args, 0).reactions;
}

// (vlr-reaction-set reactor event function): the event's callback replaced or added.
Value vlrReactionSetOf(Args& args) {
  args.expect(3);
  Reactor& r = reactorArg(args, 0);
  Symbol* event = args.symbol(1);
  ListBuilder b;
  bool replaced = false;
  for (const Value* p = &r.reactions; p->isCons(); p = &cdr(*p)) {
    if (car(car(*p)).asSymbol() == event) {
      b.add(cons(args[1], args[2]));
      replaced = true;
    } else {
      b.add(car(*p));
    }
  }
  if (!replaced) b.add(cons(args[1], args[2]));
  r.reactions = b.take();
  return args[2];
}

Value vlrTypeOf(Args& args) {
  args.expect(1);
  return typeKeyword(args.interp(), reactorArg(args, 0).type);
}

Value vlrTypesOf(Args& args) {
  args.expect(0);
  ListBuilder b;
  for (const wchar_t* type : kReactorTypes) b.add(typeKeyword(args.interp(), type));
  return b.take();
}

Value vlrPersOf(Args& args) {
  args.expect(1);
  reactorArg(args, 0).persistent = true;
  return args[0];
}

Value vlrPersPOf(Args& args) {
  args.expect(1);
  return reactorArg(args, 0).persistent ? args[0] : Value();
}

Value vlrPersReleaseOf(Args& args) {
  args.expect(1);
  reactorArg(args, 0).persistent = false;
  return args[0];
}

Value vlrPersListOf(Args& args) {
  args.expect(0, 1);
  ListBuilder b;
  for (const Value& v : args.interp().reactors) {
    Reactor* r = reactorOf(v);
    if (r->persistent && (!args.has(0) || reactorOf(args[0]) == r)) b.add(v);
  }
  return b.take();
}

// No callback ever runs here, so there is never a reaction in progress.
Value vlrCurrentReactionNameOf(Args& args) {
  args.expect(0);
  return Value();
}

Value vlrNotificationOf(Args& args) {
  args.expect(1);
  return reactorArg(args, 0).notification;
}

Value vlrSetNotificationOf(Args& args) {
  args.expect(2);
  Reactor& r = reactorArg(args, 0);
  Symbol* range = args.symbol(1);
  if (range->name != L":ACTIVE-DOCUMENT-ONLY" && range->name != L":ALL-DOCUMENTS") raiseBadValue(L"keyword", args[1]);
  r.notification = args[1];
  return args[0];
}

// The keywords that name reactor types, events and notification ranges, each its own value
// so that programs may write them unquoted.
constexpr const wchar_t* kKeywords[] = {
    L":VLR-AcDb-Reactor", L":VLR-Command-Reactor", L":VLR-DeepClone-Reactor", L":VLR-DocManager-Reactor",
    L":VLR-DWG-Reactor", L":VLR-DXF-Reactor", L":VLR-Editor-Reactor", L":VLR-Insert-Reactor",
    L":VLR-Linker-Reactor", L":VLR-Lisp-Reactor", L":VLR-Miscellaneous-Reactor", L":VLR-Mouse-Reactor",
    L":VLR-Object-Reactor", L":VLR-SysVar-Reactor", L":VLR-Toolbar-Reactor", L":VLR-Undo-Reactor",
    L":VLR-Wblock-Reactor", L":VLR-Window-Reactor", L":VLR-XREF-Reactor",
    L":active-document-only", L":all-documents",
    // object events
    L":vlr-cancelled", L":vlr-copied", L":vlr-erased", L":vlr-unerased", L":vlr-goodbye",
    L":vlr-openedForModify", L":vlr-modified", L":vlr-subObjModified", L":vlr-modifyUndone",
    L":vlr-modifiedXData", L":vlr-unappended", L":vlr-reappended", L":vlr-objectClosed",
    // editor, command and LISP events
    L":vlr-commandWillStart", L":vlr-commandEnded", L":vlr-commandCancelled", L":vlr-commandFailed",
    L":vlr-unknownCommand", L":vlr-lispWillStart", L":vlr-lispEnded", L":vlr-lispCancelled",
    L":vlr-sysVarWillChange", L":vlr-sysVarChanged", L":vlr-beginClose", L":vlr-beginSave",
    L":vlr-saveComplete", L":vlr-beginDwgOpen", L":vlr-endDwgOpen", L":vlr-dwgFileOpened",
    // database events
    L":vlr-objectAppended", L":vlr-objectUnAppended", L":vlr-objectReAppended", L":vlr-objectOpenedForModify",
    L":vlr-objectModified", L":vlr-objectErased", L":vlr-objectUnErased",
    // document manager and mouse events
    L":vlr-documentCreated", L":vlr-documentToBeDestroyed", L":vlr-documentBecameCurrent",
    L":vlr-documentToBeActivated", L":vlr-beginDoubleClick", L":vlr-beginRightClick",
};

template <size_t I>
Value keywordValue(Interp& interp) {
  return Value::symbol(intern(interp, upper(kKeywords[I])));
}

template <size_t... I>
bool registerKeywords(std::index_sequence<I...>) {
  (globalRegistry().push_back({kKeywords[I], keywordValue<I>}), ...);
  return true;
}

[[maybe_unused]] const bool kKeywordsRegistered = registerKeywords(std::make_index_sequence<std::size(kKeywords)>());

}  // namespace

ZYN_LISP_BUILTIN(L"vlr-object-reactor", objectReactorOf);
ZYN_LISP_BUILTIN(L"vlr-acdb-reactor", typedReactorOf<0>);
ZYN_LISP_BUILTIN(L"vlr-command-reactor", typedReactorOf<1>);
ZYN_LISP_BUILTIN(L"vlr-deepclone-reactor", typedReactorOf<2>);
ZYN_LISP_BUILTIN(L"vlr-docmanager-reactor", typedReactorOf<3>);
ZYN_LISP_BUILTIN(L"vlr-dwg-reactor", typedReactorOf<4>);
ZYN_LISP_BUILTIN(L"vlr-dxf-reactor", typedReactorOf<5>);
ZYN_LISP_BUILTIN(L"vlr-editor-reactor", typedReactorOf<6>);
ZYN_LISP_BUILTIN(L"vlr-insert-reactor", typedReactorOf<7>);
ZYN_LISP_BUILTIN(L"vlr-linker-reactor", typedReactorOf<8>);
ZYN_LISP_BUILTIN(L"vlr-lisp-reactor", typedReactorOf<9>);
ZYN_LISP_BUILTIN(L"vlr-miscellaneous-reactor", typedReactorOf<10>);
ZYN_LISP_BUILTIN(L"vlr-mouse-reactor", typedReactorOf<11>);
ZYN_LISP_BUILTIN(L"vlr-sysvar-reactor", typedReactorOf<13>);
ZYN_LISP_BUILTIN(L"vlr-toolbar-reactor", typedReactorOf<14>);
ZYN_LISP_BUILTIN(L"vlr-undo-reactor", typedReactorOf<15>);
ZYN_LISP_BUILTIN(L"vlr-wblock-reactor", typedReactorOf<16>);
ZYN_LISP_BUILTIN(L"vlr-window-reactor", typedReactorOf<17>);
ZYN_LISP_BUILTIN(L"vlr-xref-reactor", typedReactorOf<18>);
ZYN_LISP_BUILTIN(L"vlr-reactors", vlrReactorsOf);
ZYN_LISP_BUILTIN(L"vlr-remove", vlrRemoveOf);
ZYN_LISP_BUILTIN(L"vlr-add", vlrAddOf);
ZYN_LISP_BUILTIN(L"vlr-remove-all", vlrRemoveAllOf);
ZYN_LISP_BUILTIN(L"vlr-added-p", vlrAddedPOf);
ZYN_LISP_BUILTIN(L"vlr-data", vlrDataOf);
ZYN_LISP_BUILTIN(L"vlr-data-set", vlrDataSetOf);
ZYN_LISP_BUILTIN(L"vlr-owners", vlrOwnersOf);
ZYN_LISP_BUILTIN(L"vlr-owner-add", vlrOwnerAddOf);
ZYN_LISP_BUILTIN(L"vlr-owner-remove", vlrOwnerRemoveOf);
ZYN_LISP_BUILTIN(L"vlr-reactions", vlrReactionsOf);
ZYN_LISP_BUILTIN(L"vlr-reaction-set", vlrReactionSetOf);
ZYN_LISP_BUILTIN(L"vlr-type", vlrTypeOf);
ZYN_LISP_BUILTIN(L"vlr-types", vlrTypesOf);
ZYN_LISP_BUILTIN(L"vlr-pers", vlrPersOf);
ZYN_LISP_BUILTIN(L"vlr-pers-p", vlrPersPOf);
ZYN_LISP_BUILTIN(L"vlr-pers-release", vlrPersReleaseOf);
ZYN_LISP_BUILTIN(L"vlr-pers-list", vlrPersListOf);
ZYN_LISP_BUILTIN(L"vlr-current-reaction-name", vlrCurrentReactionNameOf);
ZYN_LISP_BUILTIN(L"vlr-notification", vlrNotificationOf);
ZYN_LISP_BUILTIN(L"vlr-set-notification", vlrSetNotificationOf);

}  // namespace zyn::lisp::vla

// Reactors: the vlr- constructors, vlr-reactors, vlr-add, vlr-remove and the accessors. A
// headless host has no editor events to report, so reactors are kept and can be asked about,
// but their callbacks are never called.
#include <array>
#include <cwctype>
#include <span>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "lisp/builtin_registry.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"

namespace zyn::lisp::vla {

namespace {

// Each reactor type, as its keyword is spelled, with the events a reactor of that type can
// report. The keywords of the types, of their events and of the notification ranges are all
// taken from here.
struct ReactorType {
  const wchar_t* keyword;
  std::span<const wchar_t* const> events;
};

constexpr const wchar_t* kAcDbEvents[] = {
    L":vlr-objectAppended", L":vlr-objectUnAppended", L":vlr-objectReAppended", L":vlr-objectOpenedForModify",
    L":vlr-objectModified", L":vlr-objectErased",     L":vlr-objectUnErased",
};
constexpr const wchar_t* kCommandEvents[] = {
    L":vlr-unknownCommand", L":vlr-commandWillStart", L":vlr-commandEnded", L":vlr-commandCancelled",
    L":vlr-commandFailed",
};
constexpr const wchar_t* kDeepCloneEvents[] = {
    L":vlr-beginDeepClone", L":vlr-beginDeepCloneXlation", L":vlr-abortDeepClone", L":vlr-endDeepClone",
};
constexpr const wchar_t* kDocManagerEvents[] = {
    L":vlr-documentCreated",         L":vlr-documentToBeDestroyed",   L":vlr-documentLockModeWillChange",
    L":vlr-documentLockModeChangeVetoed", L":vlr-documentLockModeChanged", L":vlr-documentBecameCurrent",
    L":vlr-documentToBeActivated",   L":vlr-documentToBeDeactivated",
};
constexpr const wchar_t* kDwgEvents[] = {
    L":vlr-beginClose",   L":vlr-databaseConstructed", L":vlr-databaseToBeDestroyed", L":vlr-beginDwgOpen",
    L":vlr-endDwgOpen",   L":vlr-dwgFileOpened",       L":vlr-beginSave",             L":vlr-saveComplete",
};
constexpr const wchar_t* kDxfEvents[] = {
    L":vlr-beginDxfIn", L":vlr-abortDxfIn", L":vlr-dxfInComplete", L":vlr-beginDxfOut", L":vlr-abortDxfOut",
    L":vlr-dxfOutComplete",
};
// The general editor reactor reports the command events first.
constexpr const wchar_t* kEditorEvents[] = {
    L":vlr-unknownCommand", L":vlr-commandWillStart", L":vlr-commandEnded",  L":vlr-commandCancelled",
    L":vlr-commandFailed",  L":vlr-beginClose",       L":vlr-beginDxfIn",    L":vlr-abortDxfIn",
    L":vlr-dxfInComplete",  L":vlr-beginDxfOut",      L":vlr-abortDxfOut",   L":vlr-dxfOutComplete",
    L":vlr-databaseToBeDestroyed", L":vlr-lispWillStart", L":vlr-lispEnded", L":vlr-lispCancelled",
    L":vlr-beginDwgOpen",   L":vlr-endDwgOpen",       L":vlr-dwgFileOpened", L":vlr-beginSave",
    L":vlr-saveComplete",
};
constexpr const wchar_t* kInsertEvents[] = {
    L":vlr-beginInsert", L":vlr-beginInsertM", L":vlr-otherInsert", L":vlr-endInsert", L":vlr-abortInsert",
};
constexpr const wchar_t* kLinkerEvents[] = {L":vlr-rxAppLoaded", L":vlr-rxAppUnLoaded"};
constexpr const wchar_t* kLispEvents[] = {L":vlr-lispWillStart", L":vlr-lispEnded", L":vlr-lispCancelled"};
constexpr const wchar_t* kMiscellaneousEvents[] = {L":vlr-pickfirstModified", L":vlr-layoutSwitched"};
constexpr const wchar_t* kMouseEvents[] = {L":vlr-beginDoubleClick", L":vlr-beginRightClick"};
constexpr const wchar_t* kObjectEvents[] = {
    L":vlr-cancelled",     L":vlr-copied",       L":vlr-erased",         L":vlr-unerased",
    L":vlr-goodbye",       L":vlr-openedForModify", L":vlr-modified",    L":vlr-subObjModified",
    L":vlr-modifyUndone",  L":vlr-modifiedXData", L":vlr-unappended",    L":vlr-reappended",
    L":vlr-objectClosed",
};
constexpr const wchar_t* kSysVarEvents[] = {L":vlr-sysVarWillChange", L":vlr-sysVarChanged"};
constexpr const wchar_t* kToolbarEvents[] = {L":vlr-toolbarBitmapSizeWillChange", L":vlr-toolbarBitmapSizeChanged"};
constexpr const wchar_t* kUndoEvents[] = {
    L":vlr-undoSubcommandAuto", L":vlr-undoSubcommandControl", L":vlr-undoSubcommandBegin",
    L":vlr-undoSubcommandEnd",  L":vlr-undoSubcommandMark",    L":vlr-undoSubcommandBack",
    L":vlr-undoSubcommandNumber",
};
constexpr const wchar_t* kWblockEvents[] = {
    L":vlr-wblockNotice", L":vlr-beginWblockPt", L":vlr-beginWblockId", L":vlr-beginWblock",
    L":vlr-endWblock",    L":vlr-beginWblockObjects",
};
constexpr const wchar_t* kWindowEvents[] = {L":vlr-docFrameMovedOrResized", L":vlr-mainFrameMovedOrResized"};
constexpr const wchar_t* kXrefEvents[] = {
    L":vlr-beginAttach",  L":vlr-otherAttach", L":vlr-abortAttach", L":vlr-endAttach",
    L":vlr-redirected",   L":vlr-comandeered", L":vlr-beginRestore", L":vlr-abortRestore",
    L":vlr-endRestore",   L":vlr-xrefSubcommandBindItem", L":vlr-xrefSubcommandAttachItem",
    L":vlr-xrefSubcommandOverlayItem",
};

// In the order vlr-types lists them; the constructors below name their type by its place here.
constexpr ReactorType kReactorTypes[] = {
    {L":VLR-AcDb-Reactor", kAcDbEvents},           {L":VLR-Command-Reactor", kCommandEvents},
    {L":VLR-DeepClone-Reactor", kDeepCloneEvents}, {L":VLR-DocManager-Reactor", kDocManagerEvents},
    {L":VLR-DWG-Reactor", kDwgEvents},             {L":VLR-DXF-Reactor", kDxfEvents},
    {L":VLR-Editor-Reactor", kEditorEvents},       {L":VLR-Insert-Reactor", kInsertEvents},
    {L":VLR-Linker-Reactor", kLinkerEvents},       {L":VLR-Lisp-Reactor", kLispEvents},
    {L":VLR-Miscellaneous-Reactor", kMiscellaneousEvents}, {L":VLR-Mouse-Reactor", kMouseEvents},
    {L":VLR-Object-Reactor", kObjectEvents},       {L":VLR-SysVar-Reactor", kSysVarEvents},
    {L":VLR-Toolbar-Reactor", kToolbarEvents},     {L":VLR-Undo-Reactor", kUndoEvents},
    {L":VLR-Wblock-Reactor", kWblockEvents},       {L":VLR-Window-Reactor", kWindowEvents},
    {L":VLR-XREF-Reactor", kXrefEvents},
};
constexpr size_t kObjectReactor = 12;

struct Reactor : OpaqueObject {
  explicit Reactor(const wchar_t* t) : type(t) {}
  std::wstring printed() const override { return L"#<" + std::wstring(type + 1) + L">"; }
  const wchar_t* typeName() const override { return L"VLR-OBJECT"; }
  const wchar_t* type;  // the keyword of its type, as kReactorTypes holds it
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
  return Value::symbol(intern(interp, upper(type)));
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
  auto* r = new Reactor(kReactorTypes[kObjectReactor].keyword);
  r->owners = owners;
  r->data = args[1];
  r->reactions = reactionsArg(args, 2);
  return keep(args, r);
}

// (vlr-TYPE-reactor data callbacks) for every other type.
template <size_t Index>
Value typedReactorOf(Args& args) {
  args.expect(2);
  auto* r = new Reactor(kReactorTypes[Index].keyword);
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
  for (const ReactorType& type : kReactorTypes) b.add(typeKeyword(args.interp(), type.keyword));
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
Value currentReactionName() { return Value(); }

Value vlrCurrentReactionNameOf(Args& args) {
  args.expect(0);
  return currentReactionName();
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

// (vlr-reaction-names type): the events a reactor of the type can report; nil for a symbol that
// names no reactor type.
Value vlrReactionNamesOf(Args& args) {
  args.expect(1);
  Symbol* asked = args.symbol(0);
  for (const ReactorType& type : kReactorTypes) {
    if (typeKeyword(args.interp(), type.keyword).asSymbol() != asked) continue;
    ListBuilder b;
    for (const wchar_t* event : type.events) b.add(Value::symbol(intern(args.interp(), upper(event))));
    return b.take();
  }
  return Value();
}

// A ready-made callback that beeps. This host has no sound to make and writes nothing: a BEL
// in the command-line transcript would only be noise.
Value vlrBeepReactionOf(Args&) { return Value(); }

// A ready-made callback that traces its call. With no Trace window here, the line goes to the
// command line: the event being reported and the arguments the callback was given.
Value vlrTraceReactionOf(Args& args) {
  ListBuilder arguments;
  for (const Value& v : args.all()) arguments.add(v);
  writeCommandLine(args.interp(), L"\n; \"Reaction\": " + prin1Text(currentReactionName()) + L"; \"argument list\": " +
                                      prin1Text(arguments.take()));
  return Value();
}

// The keywords that name reactor types, events and notification ranges, each its own value
// so that programs may write them unquoted. An event several types report is listed once.
constexpr const wchar_t* kNotificationRanges[] = {L":active-document-only", L":all-documents"};

constexpr bool sameName(const wchar_t* a, const wchar_t* b) {
  auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
  for (; *a && *b; ++a, ++b)
    if (lower(*a) != lower(*b)) return false;
  return *a == *b;
}

constexpr size_t keywordCapacity() {
  size_t n = std::size(kReactorTypes) + std::size(kNotificationRanges);
  for (const ReactorType& type : kReactorTypes) n += type.events.size();
  return n;
}

struct KeywordList {
  std::array<const wchar_t*, keywordCapacity()> names{};
  size_t size = 0;
  constexpr void add(const wchar_t* name) {
    for (size_t i = 0; i < size; ++i)
      if (sameName(names[i], name)) return;
    names[size++] = name;
  }
};

constexpr KeywordList collectKeywords() {
  KeywordList list;
  for (const ReactorType& type : kReactorTypes) list.add(type.keyword);
  for (const wchar_t* range : kNotificationRanges) list.add(range);
  for (const ReactorType& type : kReactorTypes)
    for (const wchar_t* event : type.events) list.add(event);
  return list;
}

constexpr KeywordList kKeywords = collectKeywords();

template <size_t I>
Value keywordValue(Interp& interp) {
  return Value::symbol(intern(interp, upper(kKeywords.names[I])));
}

template <size_t... I>
bool registerKeywords(std::index_sequence<I...>) {
  (globalRegistry().push_back({kKeywords.names[I], keywordValue<I>}), ...);
  return true;
}

[[maybe_unused]] const bool kKeywordsRegistered = registerKeywords(std::make_index_sequence<kKeywords.size>());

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
ZYN_LISP_BUILTIN(L"vlr-reaction-names", vlrReactionNamesOf);
ZYN_LISP_BUILTIN(L"vlr-beep-reaction", vlrBeepReactionOf);
ZYN_LISP_BUILTIN(L"vlr-trace-reaction", vlrTraceReactionOf);

}  // namespace zyn::lisp::vla

// ActiveX objects and collections: vl-load-com, vlax-ename->vla-object, vlax-vla-object->ename,
// vlax-get-acad-object, vla-get-activedocument and the document's collections, vla-item,
// vla-get-count, vlax-for, vlax-release-object and the object predicates.
#include <cstdio>
#include <cwctype>

#include "editor/editor.h"
#include "lisp/entity_lists.h"
#include "lisp/evaluator.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"
#include "lisp/vla/vla_variant.h"

namespace zyn::lisp::vla {

namespace {

struct TypeNames {
  const wchar_t* entityType;  // group 0
  const wchar_t* interface;
};

constexpr TypeNames kInterfaces[] = {
    {L"LINE", L"IAcadLine"},         {L"CIRCLE", L"IAcadCircle"},
    {L"ARC", L"IAcadArc"},           {L"LWPOLYLINE", L"IAcadLWPolyline"},
    {L"POINT", L"IAcadPoint"},       {L"TEXT", L"IAcadText"},
    {L"INSERT", L"IAcadBlockReference"}, {L"LAYER", L"IAcadLayer"},
    {L"BLOCK_RECORD", L"IAcadBlock"}, {L"STYLE", L"IAcadTextStyle"},
    {L"LTYPE", L"IAcadLineType"},     {L"MTEXT", L"IAcadMText"},
    {L"POLYLINE", L"IAcadPolyline"},  {L"ELLIPSE", L"IAcadEllipse"},
    {L"SPLINE", L"IAcadSpline"},      {L"HATCH", L"IAcadHatch"},
    {L"ATTRIB", L"IAcadAttributeReference"}, {L"DIMSTYLE", L"IAcadDimStyle"},
    {L"LAYOUT", L"IAcadLayout"},      {L"DICTIONARY", L"IAcadDictionary"},
    {L"XRECORD", L"IAcadXRecord"},    {L"BLOCK", L"IAcadBlock"},
};

const wchar_t* kindInterface(Kind kind) {
  switch (kind) {
    case Kind::Application: return L"IAcadApplication";
    case Kind::Document: return L"IAcadDocument";
    case Kind::ModelSpace: return L"IAcadModelSpace";
    case Kind::PaperSpace: return L"IAcadPaperSpace";
    case Kind::Layers: return L"IAcadLayers";
    case Kind::Blocks: return L"IAcadBlocks";
    case Kind::TextStyles: return L"IAcadTextStyles";
    case Kind::Linetypes: return L"IAcadLineTypes";
    case Kind::DimStyles: return L"IAcadDimStyles";
    case Kind::Layouts: return L"IAcadLayouts";
    case Kind::Dictionaries: return L"IAcadDictionaries";
    case Kind::Color: return L"IAcadAcCmColor";
    case Kind::Entity: break;
  }
  return L"IAcadEntity";
}

// A stable number for the printed address: the entity's name, or the kind for the others.
unsigned long long addressOf(const VlaObject& o) {
  if (o.kind == Kind::Entity) return static_cast<unsigned long long>(o.ename.as<Name>()->words[0]);
  return 0x10000000ull + static_cast<unsigned long long>(o.kind) * 0x100;
}

}  // namespace

std::wstring VlaObject::printed() const {
  std::wstring iface = kindInterface(kind);
  for (const TypeNames& t : kInterfaces)
    if (entityType == t.entityType) iface = t.interface;
  wchar_t address[32];
  std::swprintf(address, 32, L"%016llX", released ? 0ull : addressOf(*this));
  return L"#<VLA-OBJECT " + iface + L" " + address + L">";
}

VlaObject* vlaObject(const Value& v) {
  if (v.type() != Type::Opaque) return nullptr;
  return dynamic_cast<VlaObject*>(v.as<OpaqueObject>());
}

VlaObject& objectArg(const Args& args, size_t i) {
  VlaObject* o = vlaObject(args[i]);
  if (!o) raiseBadType(L"VLA-OBJECT", args[i]);
  if (o->released) raise(L"Automation Error. Object was released");
  return *o;
}

// Collections and the document live in the cache under keys no entity name takes.
constexpr uint64_t kKindKeyBase = 0xFFFF000000000000ull;

Value makeObject(Interp& interp, Kind kind) {
  if (kind == Kind::Color) return Value::object(new VlaObject(kind));
  Value& cached = interp.activeXObjects[kKindKeyBase + uint64_t(kind)];
  if (!vlaObject(cached) || vlaObject(cached)->released) cached = Value::object(new VlaObject(kind));
  return cached;
}

bool isDrawable(const VlaObject& o) {
  static constexpr const wchar_t* kObjectTypes[] = {L"LAYER",    L"BLOCK_RECORD", L"STYLE",      L"LTYPE",  L"DIMSTYLE",
                                                    L"LAYOUT",   L"DICTIONARY",   L"XRECORD",    L"BLOCK"};
  if (o.kind != Kind::Entity || o.entityType.empty()) return false;
  for (const wchar_t* t : kObjectTypes)
    if (o.entityType == t) return false;
  return true;
}

Value enameFromId(Interp&, uint64_t id) { return enameOf(db::ObjectId{id}); }

Value callNamed(Interp& interp, const wchar_t* name, std::vector<Value> args) {
  return callFunction(interp, Value::symbol(intern(interp, name)), args);
}

Value groupOf(const Value& data, int code) {
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (item.isCons() && car(item).type() == Type::Int && car(item).asInt() == code) return cdr(item);
  }
  return Value();
}

Value entityObject(Interp& interp, const Value& ename) {
  Value& cached = interp.activeXObjects[uint64_t(ename.as<Name>()->words[0])];
  if (vlaObject(cached) && !vlaObject(cached)->released) return cached;
  Value data = callNamed(interp, L"entget", {ename});
  auto* object = new VlaObject(Kind::Entity, ename);
  Value type = groupOf(data, 0);
  if (type.type() == Type::Str) object->entityType = type.as<String>()->text;
  cached = Value::object(object);
  return cached;
}

Value liveData(Interp& interp, const VlaObject& object) {
  if (object.kind != Kind::Entity) raise(L"Automation Error. No entity data");
  Value data = callNamed(interp, L"entget", {object.ename});
  if (data.isNil()) raise(L"Automation Error. Object was erased");
  return data;
}

std::wstring upperName(const Value& nameArg) {
  std::wstring name;
  if (nameArg.type() == Type::Sym) name = nameArg.asSymbol()->name;
  else if (nameArg.type() == Type::Str) name = nameArg.as<String>()->text;
  else raiseBadType(messages::kSymbolp, nameArg);
  for (wchar_t& c : name) c = wchar_t(std::towupper(c));
  return name;
}

void raiseUnknownName(const std::wstring& name) {
  raise(L"ActiveX Server returned the error: unknown name: " + name);
}

namespace {

Value vlaxEnameToVlaObjectOf(Args& args) {
  args.expect(1);
  const Value& e = args.ename(0);
  if (callNamed(args.interp(), L"entget", {e}).isNil()) raise(L"Automation Error. Object was erased");
  return entityObject(args.interp(), e);
}

Value vlaxVlaObjectToEnameOf(Args& args) {
  args.expect(1);
  VlaObject& o = objectArg(args, 0);
  if (o.kind != Kind::Entity) raise(L"Automation Error. Not an entity");
  return o.ename;
}

Value vlaxGetAcadObjectOf(Args& args) {
  args.expect(0);
  return makeObject(args.interp(), Kind::Application);
}

// (vla-get-activedocument application)
Value vlaGetActiveDocumentOf(Args& args) {
  args.expect(1);
  if (objectArg(args, 0).kind != Kind::Application) raiseUnknownName(L"ACTIVEDOCUMENT");
  return makeObject(args.interp(), Kind::Document);
}

// The property name of each of the document's collections.
const wchar_t* collectionProperty(Kind kind) {
  switch (kind) {
    case Kind::ModelSpace: return L"MODELSPACE";
    case Kind::PaperSpace: return L"PAPERSPACE";
    case Kind::Layers: return L"LAYERS";
    case Kind::Blocks: return L"BLOCKS";
    case Kind::TextStyles: return L"TEXTSTYLES";
    case Kind::DimStyles: return L"DIMSTYLES";
    case Kind::Layouts: return L"LAYOUTS";
    case Kind::Dictionaries: return L"DICTIONARIES";
    default: return L"LINETYPES";
  }
}

template <Kind K>
Value documentCollectionOf(Args& args) {
  args.expect(1);
  if (objectArg(args, 0).kind != Kind::Document) raiseUnknownName(collectionProperty(K));
  return makeObject(args.interp(), K);
}

Value vlaGetCountOf(Args& args) {
  args.expect(1);
  return Value::integer(int32_t(collectionMembers(args.interp(), objectArg(args, 0)).size()));
}

// (vla-item collection index-or-name): a member by its 0-based index, or by name.
Value vlaItemOf(Args& args) {
  args.expect(2);
  return collectionItem(args.interp(), objectArg(args, 0), plainValue(args[1]));
}

// Keeps a symbol's value while vlax-for binds it, and gives it back however the loop ends.
class BindingKept {
 public:
  explicit BindingKept(Symbol* s) : symbol_(s), kept_(s->value) {}
  ~BindingKept() { symbol_->value = kept_; }
  BindingKept(const BindingKept&) = delete;
  BindingKept& operator=(const BindingKept&) = delete;

 private:
  Symbol* symbol_;
  Value kept_;
};

// (vlax-for symbol collection body...): the body for each member in turn; the last value.
Value vlaxForForm(Interp& interp, const Value& forms) {
  if (!forms.isCons() || !cdr(forms).isCons()) raiseTooFew();
  const Value& name = car(forms);
  if (name.type() != Type::Sym || name.asSymbol() == symbolT()) raiseBadType(messages::kSymbolp, name);
  Value collection = eval(interp, car(cdr(forms)));
  VlaObject* o = vlaObject(collection);
  if (!o) raiseBadType(L"VLA-OBJECT", collection);
  std::vector<Value> all = collectionMembers(interp, *o);
  const Value& body = cdr(cdr(forms));
  BindingKept binding(name.asSymbol());
  Value result;
  for (const Value& member : all) {
    name.asSymbol()->value = member;
    result = evalBody(interp, body);
  }
  return result;
}

Value vlaxReleaseObjectOf(Args& args) {
  args.expect(1);
  VlaObject* o = vlaObject(args[0]);
  if (!o) raiseBadType(L"VLA-OBJECT", args[0]);
  o->released = true;
  return Value();
}

Value vlaxObjectReleasedPOf(Args& args) {
  args.expect(1);
  VlaObject* o = vlaObject(args[0]);
  if (!o) raiseBadType(L"VLA-OBJECT", args[0]);
  return truth(o->released);
}

// Every object here has the object model's type information: T for any live object.
Value vlaxTypeinfoAvailablePOf(Args& args) {
  args.expect(1);
  objectArg(args, 0);
  return t();
}

Value vlaxErasedPOf(Args& args) {
  args.expect(1);
  VlaObject& o = objectArg(args, 0);
  if (o.kind != Kind::Entity) return Value();
  return truth(callNamed(args.interp(), L"entget", {o.ename}).isNil());
}

}  // namespace

ZYN_LISP_BUILTIN(L"vlax-ename->vla-object", vlaxEnameToVlaObjectOf);
ZYN_LISP_BUILTIN(L"vlax-vla-object->ename", vlaxVlaObjectToEnameOf);
ZYN_LISP_BUILTIN(L"vlax-get-acad-object", vlaxGetAcadObjectOf);
ZYN_LISP_BUILTIN(L"vla-get-activedocument", vlaGetActiveDocumentOf);
ZYN_LISP_BUILTIN(L"vla-get-modelspace", documentCollectionOf<Kind::ModelSpace>);
ZYN_LISP_BUILTIN(L"vla-get-paperspace", documentCollectionOf<Kind::PaperSpace>);
ZYN_LISP_BUILTIN(L"vla-get-layers", documentCollectionOf<Kind::Layers>);
ZYN_LISP_BUILTIN(L"vla-get-blocks", documentCollectionOf<Kind::Blocks>);
ZYN_LISP_BUILTIN(L"vla-get-textstyles", documentCollectionOf<Kind::TextStyles>);
ZYN_LISP_BUILTIN(L"vla-get-linetypes", documentCollectionOf<Kind::Linetypes>);
ZYN_LISP_BUILTIN(L"vla-get-dimstyles", documentCollectionOf<Kind::DimStyles>);
ZYN_LISP_BUILTIN(L"vla-get-layouts", documentCollectionOf<Kind::Layouts>);
ZYN_LISP_BUILTIN(L"vla-get-dictionaries", documentCollectionOf<Kind::Dictionaries>);
ZYN_LISP_BUILTIN(L"vlax-typeinfo-available-p", vlaxTypeinfoAvailablePOf);
ZYN_LISP_BUILTIN(L"vla-get-count", vlaGetCountOf);
ZYN_LISP_BUILTIN(L"vla-item", vlaItemOf);
ZYN_LISP_BUILTIN(L"vlax-for", vlaxForForm);
ZYN_LISP_BUILTIN(L"vlax-release-object", vlaxReleaseObjectOf);
ZYN_LISP_BUILTIN(L"vlax-object-released-p", vlaxObjectReleasedPOf);
ZYN_LISP_BUILTIN(L"vlax-erased-p", vlaxErasedPOf);

}  // namespace zyn::lisp::vla

// ActiveX objects and collections: vl-load-com, vlax-ename->vla-object, vlax-vla-object->ename,
// vlax-get-acad-object, vla-get-activedocument and the document's collections, vla-item,
// vla-get-count, vlax-for, vlax-release-object and the object predicates.
#include <cstdio>
#include <cwctype>

#include "lisp/evaluator.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"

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
    {L"LTYPE", L"IAcadLineType"},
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
    case Kind::Entity: break;
  }
  return L"IAcadEntity";
}

// A stable number for the printed address: the entity's name, or the kind for the others.
unsigned long long addressOf(const VlaObject& o) {
  if (o.kind == Kind::Entity) return static_cast<unsigned long long>(o.ename.as<Name>()->words[0]);
  return 0x10000000ull + static_cast<unsigned long long>(o.kind) * 0x100;
}

// The table each collection holds, for tblnext and tblobjname.
const wchar_t* tableOf(Kind kind) {
  switch (kind) {
    case Kind::Layers: return L"LAYER";
    case Kind::Blocks: return L"BLOCK";
    case Kind::TextStyles: return L"STYLE";
    case Kind::Linetypes: return L"LTYPE";
    default: return nullptr;
  }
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

Value makeObject(Kind kind) { return Value::object(new VlaObject(kind)); }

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
  Value data = callNamed(interp, L"entget", {ename});
  auto* object = new VlaObject(Kind::Entity, ename);
  Value type = groupOf(data, 0);
  if (type.type() == Type::Str) object->entityType = type.as<String>()->text;
  return Value::object(object);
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

bool inSpace(const Value& data, Kind space) {
  Value layout = groupOf(data, 410);
  bool model = layout.type() != Type::Str || layout.as<String>()->text == L"Model";
  Value paper = groupOf(data, 67);
  if (paper.type() == Type::Int && paper.asInt() == 1) model = false;
  return (space == Kind::ModelSpace) == model;
}

// Attributes, vertices and their end marker follow their owner in entnext's order but are not
// members of the space.
bool isSubentity(const Value& data) {
  Value type = groupOf(data, 0);
  if (type.type() != Type::Str) return false;
  const std::wstring& t = type.as<String>()->text;
  return t == L"ATTRIB" || t == L"VERTEX" || t == L"SEQEND";
}

// The members of a collection, in drawing order.
std::vector<Value> members(Interp& interp, const VlaObject& collection) {
  std::vector<Value> out;
  if (collection.kind == Kind::ModelSpace || collection.kind == Kind::PaperSpace) {
    for (Value e = callNamed(interp, L"entnext", {}); !e.isNil(); e = callNamed(interp, L"entnext", {e})) {
      Value data = callNamed(interp, L"entget", {e});
      if (inSpace(data, collection.kind) && !isSubentity(data)) out.push_back(entityObject(interp, e));
    }
    return out;
  }
  const wchar_t* table = tableOf(collection.kind);
  if (!table) raise(L"Automation Error. Not a collection");
  Value tableName = makeString(table);
  for (Value r = callNamed(interp, L"tblnext", {tableName, Value::symbol(symbolT())}); !r.isNil();
       r = callNamed(interp, L"tblnext", {tableName})) {
    Value e = callNamed(interp, L"tblobjname", {tableName, groupOf(r, 2)});
    if (!e.isNil()) out.push_back(entityObject(interp, e));
  }
  return out;
}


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
  return makeObject(Kind::Application);
}

// (vla-get-activedocument application)
Value vlaGetActiveDocumentOf(Args& args) {
  args.expect(1);
  if (objectArg(args, 0).kind != Kind::Application) raiseUnknownName(L"ACTIVEDOCUMENT");
  return makeObject(Kind::Document);
}

// The property name of each of the document's collections.
const wchar_t* collectionProperty(Kind kind) {
  switch (kind) {
    case Kind::ModelSpace: return L"MODELSPACE";
    case Kind::PaperSpace: return L"PAPERSPACE";
    case Kind::Layers: return L"LAYERS";
    case Kind::Blocks: return L"BLOCKS";
    case Kind::TextStyles: return L"TEXTSTYLES";
    default: return L"LINETYPES";
  }
}

template <Kind K>
Value documentCollectionOf(Args& args) {
  args.expect(1);
  if (objectArg(args, 0).kind != Kind::Document) raiseUnknownName(collectionProperty(K));
  return makeObject(K);
}

Value vlaGetCountOf(Args& args) {
  args.expect(1);
  return Value::integer(int32_t(members(args.interp(), objectArg(args, 0)).size()));
}

// (vla-item collection index-or-name): a member by its 0-based index, or a table record by name.
Value vlaItemOf(Args& args) {
  args.expect(2);
  VlaObject& collection = objectArg(args, 0);
  std::vector<Value> all = members(args.interp(), collection);
  const Value& key = args[1];
  if (key.type() == Type::Int) {
    if (key.asInt() < 0 || size_t(key.asInt()) >= all.size())
      raise(L"Automation Error. Invalid index");
    return all[size_t(key.asInt())];
  }
  if (key.type() != Type::Str) raiseBadType(L"VARIANT", key);
  const wchar_t* table = tableOf(collection.kind);
  if (!table) raise(L"Automation Error. Invalid index");
  Value e = callNamed(args.interp(), L"tblobjname", {makeString(table), key});
  if (e.isNil()) raise(L"Automation Error. Key not found");
  return entityObject(args.interp(), e);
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
  std::vector<Value> all = members(interp, *o);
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
ZYN_LISP_BUILTIN(L"vla-get-count", vlaGetCountOf);
ZYN_LISP_BUILTIN(L"vla-item", vlaItemOf);
ZYN_LISP_BUILTIN(L"vlax-for", vlaxForForm);
ZYN_LISP_BUILTIN(L"vlax-release-object", vlaxReleaseObjectOf);
ZYN_LISP_BUILTIN(L"vlax-object-released-p", vlaxObjectReleasedPOf);
ZYN_LISP_BUILTIN(L"vlax-erased-p", vlaxErasedPOf);

}  // namespace zyn::lisp::vla

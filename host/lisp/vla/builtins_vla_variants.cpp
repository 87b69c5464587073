// Variants and safe arrays: vlax-make-variant, vlax-variant-type, vlax-variant-value,
// vlax-make-safearray, vlax-safearray-fill, vlax-safearray->list, vlax-safearray-get-element,
// vlax-safearray-put-element, vlax-safearray-type, the bounds, vlax-3d-point and the vlax-vb...
// constants.
#include <cwchar>

#include "lisp/interpreter_impl.h"
#include "lisp/vla/vla_object.h"
#include "lisp/vla/vla_variant.h"

namespace zyn::lisp::vla {

namespace {

size_t elementCount(const std::vector<std::pair<int, int>>& bounds) {
  size_t n = 1;
  for (const auto& [lower, upper] : bounds) n *= size_t(upper - lower + 1);
  return n;
}

}  // namespace

SafeArray::SafeArray(int t, std::vector<std::pair<int, int>> b) : elementType(t), bounds(std::move(b)) {
  Value zero;
  if (t == kVbDouble || t == kVbSingle) zero = Value::real(0.0);
  else if (t == kVbInteger || t == kVbLong || t == kVbBoolean) zero = Value::integer(0);
  else if (t == kVbString) zero = makeString(L"");
  else if (t == kVbVariant) zero = Value::object(new Variant(kVbEmpty, Value()));
  elements.assign(elementCount(bounds), zero);
}

std::wstring Variant::printed() const {
  std::wstring shown = (vt & kVbArray) ? L"..." : prin1Text(value);
  return L"#<variant " + std::to_wstring(vt) + L" " + shown + L">";
}

SafeArray* safeArrayOf(const Value& v) {
  if (v.type() != Type::Opaque) return nullptr;
  return dynamic_cast<SafeArray*>(v.as<OpaqueObject>());
}

Variant* variantOf(const Value& v) {
  if (v.type() != Type::Opaque) return nullptr;
  return dynamic_cast<Variant*>(v.as<OpaqueObject>());
}

namespace {

// The elements of dimension dim onwards, from flat index start: nested lists for 2 and more.
Value arrayList(const SafeArray& a, size_t dim, size_t& next) {
  ListBuilder b;
  int count = a.bounds[dim].second - a.bounds[dim].first + 1;
  for (int i = 0; i < count; ++i) {
    if (dim + 1 < a.bounds.size()) b.add(arrayList(a, dim + 1, next));
    else b.add(plainValue(a.elements[next++]));
  }
  return b.take();
}

}  // namespace

Value plainValue(const Value& v) {
  if (const Variant* variant = variantOf(v)) return plainValue(variant->value);
  if (const SafeArray* array = safeArrayOf(v)) {
    size_t next = 0;
    return arrayList(*array, 0, next);
  }
  return v;
}

Value doublesVariant(const Value& reals) {
  std::vector<Value> items = listItems(reals);
  auto* array = new SafeArray(kVbDouble, {{0, int(items.size()) - 1}});
  for (size_t i = 0; i < items.size(); ++i) array->elements[i] = Value::real(items[i].asNumber());
  Value held = Value::object(array);
  return Value::object(new Variant(kVbArray | kVbDouble, held));
}

Value objectsVariant(const std::vector<Value>& objects) {
  auto* array = new SafeArray(kVbObject, {{0, int(objects.size()) - 1}});
  for (size_t i = 0; i < objects.size(); ++i) array->elements[i] = objects[i];
  Value held = Value::object(array);
  return Value::object(new Variant(kVbArray | kVbObject, held));
}

namespace {

SafeArray& arrayArg(const Args& args, size_t i) {
  SafeArray* a = safeArrayOf(args[i]);
  if (!a) raiseBadType(L"safearrayp", args[i]);
  return *a;
}

// A value of type made to fit a safe array's or variant's type.
Value converted(const Value& v, int type) {
  switch (type) {
    case kVbInteger:
    case kVbLong:
      if (v.type() == Type::Int) return v;
      if (v.type() == Type::Real) return Value::integer(int32_t(v.asReal()));
      break;
    case kVbSingle:
    case kVbDouble:
      if (v.isNumber()) return Value::real(v.asNumber());
      break;
    case kVbString:
      if (v.type() == Type::Str) return v;
      break;
    case kVbBoolean:
      if (v.type() == Type::Sym || v.isNumber()) return v;
      break;
    default: return v;
  }
  raise(L"lisp value has no coercion to VARIANT with this type:  " + prin1Text(v));
}

// The type a value takes in a variant when none is named.
int naturalType(const Value& v) {
  switch (v.type()) {
    case Type::Nil: return kVbEmpty;
    case Type::Int: return kVbLong;
    case Type::Real: return kVbDouble;
    case Type::Str: return kVbString;
    case Type::Sym: {
      const std::wstring& name = v.asSymbol()->name;
      if (name == L":VLAX-TRUE" || name == L":VLAX-FALSE") return kVbBoolean;
      if (name == L":VLAX-NULL") return kVbNull;
      break;
    }
    case Type::Opaque:
      if (vlaObject(v)) return kVbObject;
      if (const SafeArray* a = safeArrayOf(v)) return kVbArray | a->elementType;
      break;
    default: break;
  }
  raise(L"lisp value has no coercion to VARIANT with this type:  " + prin1Text(v));
}

Value vlaxMakeVariantOf(Args& args) {
  args.expect(0, 2);
  if (variantOf(args[0]) && !args.has(1)) return args[0];
  int type = args.has(1) ? args.integer(1) : naturalType(args[0]);
  Value value = (type & kVbArray) ? args[0] : converted(args[0], type);
  return Value::object(new Variant(type, value));
}

Variant& variantArg(const Args& args, size_t i) {
  Variant* v = variantOf(args[i]);
  if (!v) raiseBadType(L"variantp", args[i]);
  return *v;
}

Value vlaxVariantTypeOf(Args& args) {
  args.expect(1);
  return Value::integer(variantArg(args, 0).vt);
}

Value vlaxVariantValueOf(Args& args) {
  args.expect(1);
  return variantArg(args, 0).value;
}

// (vlax-make-safearray type '(lower . upper) ...): up to 16 dimensions.
Value vlaxMakeSafearrayOf(Args& args) {
  args.expect(2, 17);
  int type = args.integer(0);
  std::vector<std::pair<int, int>> bounds;
  for (size_t i = 1; i < args.size(); ++i) {
    const Value& b = args.consCell(i);
    if (car(b).type() != Type::Int || cdr(b).type() != Type::Int) raiseBadType(messages::kFixnump, b);
    if (cdr(b).asInt() < car(b).asInt()) raiseBadValue(L"bad argument value: dimension bounds", b);
    bounds.emplace_back(car(b).asInt(), cdr(b).asInt());
  }
  return Value::object(new SafeArray(type, std::move(bounds)));
}

// Writes nested lists into the elements of dimension dim onwards.
void fillFrom(SafeArray& a, const Value& list, size_t dim, size_t& next) {
  std::vector<Value> items = listItems(list);
  size_t count = size_t(a.bounds[dim].second - a.bounds[dim].first + 1);
  if (items.size() != count) raise(L"vlax-safearray-fill failed. Invalid initialization list. " + prin1Text(list));
  for (const Value& item : items) {
    if (dim + 1 < a.bounds.size()) fillFrom(a, item, dim + 1, next);
    else a.elements[next++] = converted(item, a.elementType);
  }
}

Value vlaxSafearrayFillOf(Args& args) {
  args.expect(2);
  SafeArray& a = arrayArg(args, 0);
  size_t next = 0;
  fillFrom(a, properList(args, 1), 0, next);
  return args[0];
}

Value vlaxSafearrayToListOf(Args& args) {
  args.expect(1);
  if (!safeArrayOf(args[0])) raiseBadType(L"safearrayp", args[0]);
  return plainValue(args[0]);
}

// The flat position of the indexes args[1..n]; "bad argument value" outside the bounds.
size_t flatIndex(const Args& args, const SafeArray& a, size_t n) {
  if (n != a.bounds.size()) raise(L"Automation Error. Invalid number of dimensions");
  size_t flat = 0;
  for (size_t d = 0; d < n; ++d) {
    int i = args.integer(d + 1);
    auto [lower, upper] = a.bounds[d];
    if (i < lower || i > upper) raise(L"Automation Error. Invalid index");
    flat = flat * size_t(upper - lower + 1) + size_t(i - lower);
  }
  return flat;
}

Value vlaxSafearrayGetElementOf(Args& args) {
  args.expect(2, 17);
  SafeArray& a = arrayArg(args, 0);
  return a.elements[flatIndex(args, a, args.size() - 1)];
}

Value vlaxSafearrayPutElementOf(Args& args) {
  args.expect(3, 18);
  SafeArray& a = arrayArg(args, 0);
  const Value& value = args[args.size() - 1];
  a.elements[flatIndex(args, a, args.size() - 2)] = converted(value, a.elementType);
  return value;
}

Value vlaxSafearrayTypeOf(Args& args) {
  args.expect(1);
  return Value::integer(arrayArg(args, 0).elementType);
}

Value vlaxSafearrayGetDimOf(Args& args) {
  args.expect(1);
  return Value::integer(int32_t(arrayArg(args, 0).bounds.size()));
}

const std::pair<int, int>& dimensionArg(const Args& args) {
  SafeArray& a = arrayArg(args, 0);
  int dim = args.integer(1);
  if (dim < 1 || size_t(dim) > a.bounds.size()) raise(L"Automation Error. Invalid dimension");
  return a.bounds[size_t(dim - 1)];
}

Value vlaxSafearrayGetLBoundOf(Args& args) {
  args.expect(2);
  return Value::integer(dimensionArg(args).first);
}

Value vlaxSafearrayGetUBoundOf(Args& args) {
  args.expect(2);
  return Value::integer(dimensionArg(args).second);
}

// (vlax-3d-point x y [z]) or (vlax-3d-point '(x y [z])): a variant of three doubles.
Value vlax3dPointOf(Args& args) {
  args.expect(1, 3);
  ListBuilder b;
  if (args[0].isCons()) {
    std::vector<Value> items = listItems(args[0]);
    if (items.size() < 2) raiseBadType(L"2D/3D point", args[0]);
    for (size_t i = 0; i < 3; ++i) {
      if (i < items.size() && !items[i].isNumber()) raiseBadType(messages::kNumberp, items[i]);
      b.add(Value::real(i < items.size() ? items[i].asNumber() : 0.0));
    }
  } else {
    args.expect(2, 3);
    for (size_t i = 0; i < 3; ++i) b.add(Value::real(args.has(i) ? args.number(i) : 0.0));
  }
  return doublesVariant(b.take());
}

template <int N>
Value typeConstant(Interp&) {
  return Value::integer(N);
}

}  // namespace

ZYN_LISP_BUILTIN(L"vlax-make-variant", vlaxMakeVariantOf);
ZYN_LISP_BUILTIN(L"vlax-variant-type", vlaxVariantTypeOf);
ZYN_LISP_BUILTIN(L"vlax-variant-value", vlaxVariantValueOf);
ZYN_LISP_BUILTIN(L"vlax-make-safearray", vlaxMakeSafearrayOf);
ZYN_LISP_BUILTIN(L"vlax-safearray-fill", vlaxSafearrayFillOf);
ZYN_LISP_BUILTIN(L"vlax-safearray->list", vlaxSafearrayToListOf);
ZYN_LISP_BUILTIN(L"vlax-safearray-get-element", vlaxSafearrayGetElementOf);
ZYN_LISP_BUILTIN(L"vlax-safearray-put-element", vlaxSafearrayPutElementOf);
ZYN_LISP_BUILTIN(L"vlax-safearray-type", vlaxSafearrayTypeOf);
ZYN_LISP_BUILTIN(L"vlax-safearray-get-dim", vlaxSafearrayGetDimOf);
ZYN_LISP_BUILTIN(L"vlax-safearray-get-l-bound", vlaxSafearrayGetLBoundOf);
ZYN_LISP_BUILTIN(L"vlax-safearray-get-u-bound", vlaxSafearrayGetUBoundOf);
ZYN_LISP_BUILTIN(L"vlax-3d-point", vlax3dPointOf);
ZYN_LISP_GLOBAL(L"vlax-vbEmpty", typeConstant<kVbEmpty>);
ZYN_LISP_GLOBAL(L"vlax-vbNull", typeConstant<kVbNull>);
ZYN_LISP_GLOBAL(L"vlax-vbInteger", typeConstant<kVbInteger>);
ZYN_LISP_GLOBAL(L"vlax-vbLong", typeConstant<kVbLong>);
ZYN_LISP_GLOBAL(L"vlax-vbSingle", typeConstant<kVbSingle>);
ZYN_LISP_GLOBAL(L"vlax-vbDouble", typeConstant<kVbDouble>);
ZYN_LISP_GLOBAL(L"vlax-vbString", typeConstant<kVbString>);
ZYN_LISP_GLOBAL(L"vlax-vbObject", typeConstant<kVbObject>);
ZYN_LISP_GLOBAL(L"vlax-vbBoolean", typeConstant<kVbBoolean>);
ZYN_LISP_GLOBAL(L"vlax-vbVariant", typeConstant<kVbVariant>);
ZYN_LISP_GLOBAL(L"vlax-vbArray", typeConstant<kVbArray>);

}  // namespace zyn::lisp::vla

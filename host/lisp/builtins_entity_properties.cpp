// getpropertyvalue setpropertyvalue ispropertyreadonly dumpallproperties: an entity's
// properties by their object-model names (lisp/entity_properties.h), read from and written
// through its entity list. A name the entity does not have, a read-only property or a value of
// the wrong kind fails as the host's property requests fail: "ADS request error".
#include <cstdio>

#include "lisp/builtin.h"
#include "lisp/entity_properties.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

[[noreturn]] void raiseRequestError() { raise(L"ADS request error"); }

Value entityList(Interp& interp, const Value& ename) {
  return callFunction(interp, intern(interp, L"entget")->value, std::span<const Value>(&ename, 1));
}

std::wstring typeOf(const Value& data) {
  for (const Value* p = &data; p->isCons(); p = &cdr(*p)) {
    const Value& item = car(*p);
    if (item.isCons() && car(item).type() == Type::Int && car(item).asInt() == 0 && cdr(item).type() == Type::Str)
      return cdr(item).as<String>()->text;
  }
  return L"";
}

// The entity's list and the property asked for; the collection form (name index property) is
// not offered.
const EntityProperty& propertyArg(Args& args, size_t extra, Value& data) {
  const Value& ename = args.ename(0);
  const std::wstring& name = args.string(1);
  if (args.size() > 2 + extra) raiseRequestError();
  data = entityList(args.interp(), ename);
  const EntityProperty* p = findProperty(typeOf(data), name);
  if (!p) raiseRequestError();
  return *p;
}

// (getpropertyvalue ename name): the value.
Value getpropertyvalueOf(Args& args) {
  args.expect(2, 4);
  Value data;
  const EntityProperty& p = propertyArg(args, 0, data);
  return p.get(data, p);
}

// (setpropertyvalue ename name value): nil once the entity has the value.
Value setpropertyvalueOf(Args& args) {
  args.expect(3, 5);
  Value data;
  const EntityProperty& p = propertyArg(args, 1, data);
  if (p.readOnly || !p.set) raiseRequestError();
  Value changed = p.set(data, args[2], p);
  if (changed.isNil()) raiseRequestError();
  if (callFunction(args.interp(), intern(args.interp(), L"entmod")->value, std::span<const Value>(&changed, 1)).isNil())
    raiseRequestError();
  return Value();
}

// (ispropertyreadonly ename name): 1 for a read-only property, 0 otherwise.
Value ispropertyreadonlyOf(Args& args) {
  args.expect(2, 4);
  Value data;
  const EntityProperty& p = propertyArg(args, 0, data);
  return Value::integer(p.readOnly ? 1 : 0);
}

std::wstring fixed(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", v);
  return std::wstring(buffer, buffer + std::string_view(buffer).size());
}

std::wstring valueText(const Value& v) {
  if (v.isNil()) return L"Failed to get value";
  if (v.isNumber() && v.type() == Type::Real) return fixed(v.asNumber());
  if (v.type() == Type::Str) return v.as<String>()->text;
  if (v.isCons()) {
    std::wstring text;
    for (const Value* p = &v; p->isCons(); p = &cdr(*p)) text += (text.empty() ? L"" : L" ") + fixed(car(*p).asNumber());
    return text;
  }
  return princText(v);
}

bool isPointType(const EntityProperty& p) {
  return std::wstring_view(p.type) == L"AcGePoint3d" || std::wstring_view(p.type) == L"AcGeVector3d";
}

// (dumpallproperties ename [context]): every property with its type, (RO) when read-only, and
// its value on the command line, between "Begin dumping object (class: NAME)" and "End object
// dump"; with context 1 a point is given as its X, Y and Z. nil.
Value dumpallpropertiesOf(Args& args) {
  args.expect(1, 2);
  const Value& ename = args.ename(0);
  const int context = args.has(1) && !args[1].isNil() ? args.integer(1) : 0;
  if (context != 0 && context != 1) raiseBadValue(L"context", args[1]);
  const Value data = entityList(args.interp(), ename);
  const std::wstring type = typeOf(data);
  const std::wstring className = propertyClassOf(type);
  std::wstring text = L"\nBegin dumping object (class: " + (className.empty() ? L"AcDbEntity" : className) + L")";
  for (const EntityProperty* p : propertiesOf(type)) {
    const std::wstring ro = p->readOnly ? L"  (RO)" : L"";
    const Value v = p->get(data, *p);
    if (context == 1 && isPointType(*p) && v.isCons()) {
      const wchar_t* axes[] = {L"X", L"Y", L"Z"};
      int i = 0;
      for (const Value* c = &v; c->isCons() && i < 3; c = &cdr(*c), ++i)
        text += L"\n" + std::wstring(p->name) + L"/" + axes[i] + L" (type: double)" + ro + L"  (LocalName: " + p->name +
                L" " + axes[i] + L") = " + fixed(car(*c).asNumber());
      continue;
    }
    text += L"\n" + std::wstring(p->name) + L" (type: " + p->type + L")" + ro + L"  (LocalName: " + p->name + L") = " +
            valueText(v);
  }
  text += L"\nEnd object dump";
  writeCommandLine(args.interp(), text);
  args.interp().services.commandLine().finishLine();
  return Value();
}

}  // namespace

ZYN_LISP_BUILTIN(L"getpropertyvalue", getpropertyvalueOf);
ZYN_LISP_BUILTIN(L"setpropertyvalue", setpropertyvalueOf);
ZYN_LISP_BUILTIN(L"ispropertyreadonly", ispropertyreadonlyOf);
ZYN_LISP_BUILTIN(L"dumpallproperties", dumpallpropertiesOf);

}  // namespace zyn::lisp

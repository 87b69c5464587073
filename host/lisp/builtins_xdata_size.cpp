// xdsize and xdroom: the space extended data takes on an object, out of the 16383 bytes an
// object may carry.
//
// The sizes are counted as a drawing file stores extended data: each application 4 bytes (its
// reference), and each group 1 byte for its code and then its value: a text (1000, and the
// layer name of 1003) 3 bytes and its characters, a control string (1002) 1, binary data (1004)
// 1 and its bytes, a handle (1005) 8, a point or vector (1010-1013, 1011-1013's world forms) 24,
// a real (1040-1042) 8, a 16-bit integer (1070) 2, a 32-bit integer (1071) 4.
#include <optional>

#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/utf16_text.h"

namespace zyn::lisp {

namespace {

constexpr int kXdataLimit = 16383;

size_t utf16Length(const std::wstring& text) { return toUtf16Units(text).size(); }
constexpr int kApplicationSize = 4;

// The bytes of one group's value by its code, or nothing for a code that is no xdata code.
std::optional<int> valueSize(int code, size_t textUnits) {
  if (code == 1000 || code == 1003) return 3 + int(textUnits);
  if (code == 1002) return 1;
  if (code == 1004) return 1 + int(textUnits / 2);
  if (code == 1005) return 8;
  if (code >= 1010 && code <= 1013) return 24;
  if (code >= 1020 && code <= 1023) return 24;  // the forms the DXF reader splits points into
  if (code >= 1030 && code <= 1033) return 24;
  if (code >= 1040 && code <= 1042) return 8;
  if (code == 1070) return 2;
  if (code == 1071) return 4;
  return std::nullopt;
}

// The size of one LISP group (code . value); nothing when it is no xdata group.
std::optional<int> lispGroupSize(const Value& group) {
  if (!group.isCons() || car(group).type() != Type::Int) return std::nullopt;
  const Value& v = cdr(group);
  size_t units = v.type() == Type::Str ? utf16Length(v.as<String>()->text) : 0;
  std::optional<int> size = valueSize(car(group).asInt(), units);
  return size ? std::optional<int>(1 + *size) : std::nullopt;
}

// (xdsize list): the list is (-3 ("APP" groups...) ...) or a list holding it. nil when an item
// is not of that form.
Value xdsizeOf(Args& args) {
  args.expect(1);
  Value list = properList(args, 0);
  if (list.isCons() && car(list).isCons() && car(car(list)).type() == Type::Int && car(car(list)).asInt() == -3)
    list = car(list);
  if (!list.isCons() || car(list).type() != Type::Int || car(list).asInt() != -3) return Value();
  int total = 0;
  for (const Value& app : listItems(cdr(list))) {
    if (!app.isCons() || car(app).type() != Type::Str || listLength(app) < 0) return Value();
    total += kApplicationSize;
    for (const Value& g : listItems(cdr(app))) {
      std::optional<int> size = lispGroupSize(g);
      if (!size) return Value();
      total += *size;
    }
  }
  return Value::integer(total);
}

int storedSize(const db::Object& object) {
  int total = 0;
  for (const db::XdataApp& app : object.xdata()) {
    total += kApplicationSize;
    for (const db::Group& g : app.groups) {
      size_t units = g.str() ? utf16Length(*g.str()) : 0;
      total += 1 + valueSize(g.code, units).value_or(0);
    }
  }
  return total;
}

// (xdroom entity): the bytes of extended data the object can still take.
Value xdroomOf(Args& args) {
  args.expect(1);
  const Value& name = args.ename(0);
  const db::Object* object = args.interp().editor.database().get(idOfEname(name));
  if (!object || object->isErased()) return Value();
  return Value::integer(kXdataLimit - storedSize(*object));
}

}  // namespace

ZYN_LISP_BUILTIN(L"xdsize", xdsizeOf);
ZYN_LISP_BUILTIN(L"xdroom", xdroomOf);

}  // namespace zyn::lisp

#include "lisp/vla/color_object.h"

#include <cwctype>

#include "editor/editor.h"
#include "io/aci_colours.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"
#include "lisp/vla/entity_properties.h"
#include "lisp/vla/vla_variant.h"

namespace zyn::lisp::vla {

namespace {

// An index's red, green and blue: the standard palette, with 7 as white.
void setIndex(VlaObject& c, int index) {
  c.colorIndex = index;
  c.colorMethod = index == 256 ? kByLayer : index == 0 ? kByBlock : kByAci;
  if (c.colorMethod != kByAci) {
    c.rgb[0] = c.rgb[1] = c.rgb[2] = 0;
    return;
  }
  io::Rgb rgb = index == 7 ? io::Rgb{255, 255, 255} : io::aciColour(index);
  c.rgb[0] = rgb.r, c.rgb[1] = rgb.g, c.rgb[2] = rgb.b;
}

void setRgb(VlaObject& c, int r, int g, int b) {
  c.colorMethod = kByRgb;
  c.rgb[0] = r, c.rgb[1] = g, c.rgb[2] = b;
}

int component(const Value& v) {
  Value n = plainValue(v);
  if (n.type() != Type::Int) raiseBadType(messages::kFixnump, v);
  if (n.asInt() < 0 || n.asInt() > 255) raise(L"Automation Error. Invalid input");
  return n.asInt();
}

// EntityColor: the method in the high byte, then the index or the red, green and blue bytes.
int32_t entityColor(const VlaObject& c) {
  uint32_t low = c.colorMethod == kByRgb ? uint32_t(c.rgb[0] << 16 | c.rgb[1] << 8 | c.rgb[2])
                 : c.colorMethod == kByAci ? uint32_t(c.colorIndex)
                                           : 0u;
  return int32_t(uint32_t(c.colorMethod) << 24 | low);
}

}  // namespace

Value colorProperty(const VlaObject& c, const std::wstring& name) {
  if (name == L"COLORINDEX") return Value::integer(c.colorIndex);
  if (name == L"COLORMETHOD") return Value::integer(c.colorMethod);
  if (name == L"RED") return Value::integer(c.rgb[0]);
  if (name == L"GREEN") return Value::integer(c.rgb[1]);
  if (name == L"BLUE") return Value::integer(c.rgb[2]);
  if (name == L"ENTITYCOLOR") return Value::integer(entityColor(c));
  if (name == L"COLORNAME" || name == L"BOOKNAME") return makeString(L"");
  raiseUnknownName(name);
}

void putColorProperty(VlaObject& c, const std::wstring& name, const Value& value) {
  if (name == L"COLORINDEX") {
    if (value.type() != Type::Int) raiseBadType(messages::kFixnump, value);
    if (value.asInt() < 0 || value.asInt() > 256) raise(L"Automation Error. Invalid input");
    return setIndex(c, value.asInt());
  }
  if (name == L"COLORMETHOD") {
    if (value.type() != Type::Int) raiseBadType(messages::kFixnump, value);
    switch (value.asInt()) {
      case kByLayer: return setIndex(c, 256);
      case kByBlock: return setIndex(c, 0);
      case kByAci: return setIndex(c, c.colorIndex == 0 || c.colorIndex == 256 ? 7 : c.colorIndex);
      case kByRgb: return setRgb(c, c.rgb[0], c.rgb[1], c.rgb[2]);
      default: raise(L"Automation Error. Invalid input");
    }
  }
  if (name == L"ENTITYCOLOR") {
    if (value.type() != Type::Int) raiseBadType(messages::kFixnump, value);
    uint32_t v = uint32_t(value.asInt());
    switch (int(v >> 24)) {
      case kByLayer: return setIndex(c, 256);
      case kByBlock: return setIndex(c, 0);
      case kByAci: return setIndex(c, int(v & 0xFF));
      case kByRgb: return setRgb(c, int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF));
      default: raise(L"Automation Error. Invalid input");
    }
  }
  raiseUnknownName(name);
}

Value colorMethod(VlaObject& c, const std::wstring& name, std::span<const Value> rest) {
  if (name != L"SETRGB") raiseUnknownName(name);
  if (rest.size() < 3) raiseTooFew();
  if (rest.size() > 3) raiseTooMany();
  setRgb(c, component(rest[0]), component(rest[1]), component(rest[2]));
  return Value();
}

Value trueColorOf(const Value& data) {
  auto* c = new VlaObject(Kind::Color);
  Value value = Value::object(c);
  Value rgb = groupOf(data, 420);
  if (rgb.type() == Type::Int) {
    Value index = groupOf(data, 62);
    c->colorIndex = index.type() == Type::Int ? index.asInt() : 256;
    setRgb(*c, rgb.asInt() >> 16 & 0xFF, rgb.asInt() >> 8 & 0xFF, rgb.asInt() & 0xFF);
    return value;
  }
  Value index = groupOf(data, 62);
  setIndex(*c, index.type() == Type::Int ? std::abs(index.asInt()) : 256);
  return value;
}

void putTrueColor(Interp& interp, const Value& data, const Value& color) {
  VlaObject* c = vlaObject(color);
  if (!c || c->kind != Kind::Color) raiseBadType(L"VLA-OBJECT", color);
  if (c->colorMethod == kByRgb) {
    putGroup(interp, data, 420, Value::integer(c->rgb[0] << 16 | c->rgb[1] << 8 | c->rgb[2]));
    return;
  }
  // An index colour: the entity's true colour, if it had one, goes (entmod keeps a group the
  // list leaves out, so it is taken off the entity itself).
  putGroup(interp, data, 62, Value::integer(c->colorIndex));
  db::Database& d = interp.editor.database();
  db::Object* entity = d.get(idOfEname(groupOf(data, -1)));
  if (!entity || !entity->find(420)) return;
  d.noteChanging(*entity);
  std::erase_if(entity->body(), [](const db::Group& g) { return g.code == 420; });
}

Value interfaceObject(Interp& interp, const Value& progId) {
  if (progId.type() != Type::Str) raiseBadType(L"stringp", progId);
  std::wstring id = progId.as<String>()->text;
  for (wchar_t& ch : id) ch = wchar_t(std::towupper(ch));
  if (id.rfind(L"AUTOCAD.ACCMCOLOR", 0) != 0) raise(L"Automation Error. Problem in loading application");
  return makeObject(interp, Kind::Color);
}

}  // namespace zyn::lisp::vla

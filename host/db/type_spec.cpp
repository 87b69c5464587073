// Filling an object's stored groups from a group list by its type's table.
#include "db/type_spec.h"

#include <algorithm>
#include <cstdint>

namespace zyn::db {

Value FieldSpec::defaultValue() const {
  switch (groupKind(code)) {
    case GroupKind::String:
    case GroupKind::OwnHandle: return shared.empty() ? Text(text) : shared;
    case GroupKind::Real: return number;
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Bool: return int32_t(number);
    case GroupKind::Int64: return int64_t(number);
    case GroupKind::Point: return point;
    case GroupKind::Handle: return HandleRef{0};
    case GroupKind::Invalid: break;
  }
  return std::monostate{};
}

static bool listHas(const std::vector<FieldSpec>& fields, int code) {
  return std::any_of(fields.begin(), fields.end(),
                     [code](const FieldSpec& f) { return f.code == code && !(f.flags & kMarker); });
}

bool TypeSpec::hasCode(int code) const {
  return listHas(head, code) || listHas(repeat, code) || listHas(tail, code) ||
         (entity && listHas(entityCommonFields(), code));
}

bool TypeSpec::inRepeat(int code) const { return listHas(repeat, code); }

bool isDerivedEntityCode(int code) { return code == 67 || code == 410; }

namespace {

// The group's code, with the field's name when it has one: "10 (start)".
std::wstring fieldName(const FieldSpec& f) {
  std::wstring text = std::to_wstring(f.code);
  if (f.name) text += std::wstring(L" (") + f.name + L")";
  return text;
}

struct Filler {
  const TypeSpec& spec;
  Groups& body;
  std::wstring* error;

  bool fail(const std::wstring& text) {
    if (error) *error = text;
    return false;
  }

  bool put(const FieldSpec& f, const Group* given, const Groups& input) {
    if (f.flags & kMarker) {
      if (!f.shared.empty()) {
        body.emplace_back(100, f.shared);
        return true;
      }
      const wchar_t* name = f.text;
      if (!name && spec.dynamicMarker) name = spec.dynamicMarker(input);
      // The marker as given shares its text (a file's markers are one text each).
      const std::wstring_view marker = name ? name : L"";
      for (const Group& g : input)
        if (g.code == 100 && g.str() && *g.str() == marker) {
          body.emplace_back(100, g.value);
          return true;
        }
      body.emplace_back(100, Text(marker));
      return true;
    }
    if (given) {
      Value v = given->value;
      if (!coerceToCode(f.code, v))
        return fail(L"bad value for group " + fieldName(f) + L" of " + spec.name);
      bool flat = (f.flags & kFlat) != 0;
      if (flat) std::get<Point3>(v).z = 0;
      if ((f.flags & kDirection) && std::get<Point3>(v) == Point3{}) v = f.point;
      body.emplace_back(f.code, std::move(v), flat);
      return true;
    }
    if (f.flags & kRequired)
      return fail(L"missing group " + fieldName(f) + L" of " + spec.name);
    if (f.flags & kSamePoint) {
      // A point that defaults to the one before it (the fourth corner of a SOLID).
      if (!body.empty() && body.back().point()) {
        body.emplace_back(f.code, body.back().value, body.back().is2d);
        return true;
      }
    }
    if (f.flags & kAlways) body.emplace_back(f.code, f.defaultValue(), (f.flags & kFlat) != 0);
    return true;
  }
};

}  // namespace

bool normalise(const TypeSpec& spec, const Groups& input, Groups& body, std::wstring* error,
               bool* unknown) {
  body.clear();
  Filler filler{spec, body, error};
  bool sawUnknown = false;

  // Where each code occurs first in the input and whether it occurs again: a small table
  // hashed by code, each code looked up once.
  struct Occurrence {
    int code;
    int32_t first;  // -1: a free slot
    bool again;
  };
  constexpr size_t kOnStack = 128;
  Occurrence onStack[kOnStack];
  std::vector<Occurrence> onHeap;
  size_t slots = 16;
  while (slots < input.size() * 2) slots <<= 1;
  Occurrence* table = onStack;
  if (slots > kOnStack) onHeap.resize(slots), table = onHeap.data();
  for (size_t i = 0; i < slots; ++i) table[i].first = -1;
  auto slotOf = [&](int code) -> Occurrence& {
    size_t at = (uint32_t(code) * 2654435761u) & (slots - 1);
    while (table[at].first >= 0 && table[at].code != code) at = (at + 1) & (slots - 1);
    return table[at];
  };
  for (size_t i = 0; i < input.size(); ++i) {
    Occurrence& o = slotOf(input[i].code);
    if (o.first >= 0) {
      o.again = true;
      continue;
    }
    o = {input[i].code, int32_t(i), false};
    const int code = input[i].code;
    if (code != 100 && !spec.hasCode(code) && !(spec.entity && isDerivedEntityCode(code))) sawUnknown = true;
  }

  // The single fields: the first occurrence counts; a second one could not be kept.
  auto single = [&](int code) -> const Group* {
    const Occurrence& o = slotOf(code);
    if (o.first < 0) return nullptr;
    if (o.again) sawUnknown = true;
    return &input[size_t(o.first)];
  };
  auto putList = [&](const std::vector<FieldSpec>& fields) {
    for (const FieldSpec& f : fields) {
      if (f.code == spec.countCode && spec.countCode != 0 && !(f.flags & kMarker)) {
        int32_t count = 0;
        if (!spec.repeat.empty())
          for (const Group& g : input) count += g.code == spec.repeat.front().code;
        body.emplace_back(f.code, count);
        continue;
      }
      if (!filler.put(f, (f.flags & kMarker) ? nullptr : single(f.code), input)) return false;
    }
    return true;
  };

  if (spec.entity && !putList(entityCommonFields())) return false;
  if (!putList(spec.head)) return false;
  if (!spec.repeat.empty()) {
    int start = spec.repeat.front().code;
    for (size_t i = 0; i < input.size(); ++i) {
      if (input[i].code != start) continue;
      size_t end = i + 1;
      while (end < input.size() && input[end].code != start) ++end;
      for (const FieldSpec& f : spec.repeat) {
        const Group* given = nullptr;
        for (size_t k = i; k < end; ++k)
          if (input[k].code == f.code) { given = &input[k]; break; }
        if (!filler.put(f, given, input)) return false;
      }
    }
  }
  if (!putList(spec.tail)) return false;
  if (unknown) *unknown = sawUnknown;
  return true;
}

}  // namespace zyn::db

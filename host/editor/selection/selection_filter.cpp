// Filter lists of selection: parsing a chain into a tree of tests, and testing entities.
#include "editor/selection/selection_filter.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <optional>

#include "acutads.h"
#include "db/entity_data.h"
#include "platform/wildcard.h"

namespace zyn::editor {

namespace {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Any, BitAny, BitAll };

std::wstring upper(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = wchar_t(std::towupper(wint_t(c)));
  return out;
}

std::wstring trim(std::wstring_view s) {
  while (!s.empty() && std::iswspace(wint_t(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::iswspace(wint_t(s.back()))) s.remove_suffix(1);
  return std::wstring(s);
}

std::optional<Op> opOf(std::wstring_view text) {
  const std::wstring t = trim(text);
  if (t == L"=") return Op::Eq;
  if (t == L"!=" || t == L"/=" || t == L"<>") return Op::Ne;
  if (t == L"<") return Op::Lt;
  if (t == L"<=") return Op::Le;
  if (t == L">") return Op::Gt;
  if (t == L">=") return Op::Ge;
  if (t == L"*") return Op::Any;
  if (t == L"&") return Op::BitAny;
  if (t == L"&=") return Op::BitAll;
  return std::nullopt;
}

bool sameReal(double a, double b) { return std::fabs(a - b) <= 1e-10 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool compareReals(Op op, double have, double want) {
  switch (op) {
    case Op::Eq: return sameReal(have, want);
    case Op::Ne: return !sameReal(have, want);
    case Op::Lt: return have < want && !sameReal(have, want);
    case Op::Le: return have <= want || sameReal(have, want);
    case Op::Gt: return have > want && !sameReal(have, want);
    case Op::Ge: return have >= want || sameReal(have, want);
    case Op::Any: return true;
    case Op::BitAny: return (int64_t(have) & int64_t(want)) != 0;
    case Op::BitAll: return (int64_t(have) & int64_t(want)) == int64_t(want);
  }
  return false;
}

bool wildcard(const std::wstring& text, const std::wstring& pattern) {
  return platform::wildcardMatch(upper(text), upper(pattern));
}

const wchar_t* kHint = L" (a filter list holds (code . value) tests, -4 operators before them, -3 with application names, and balanced <AND AND> <OR OR> <XOR XOR> <NOT NOT> groups)";

}  // namespace

struct SelectionFilter::Node {
  enum Kind { And, Or, Xor, Not, Test, Xdata } kind = And;
  std::vector<std::unique_ptr<Node>> children;
  // Test
  int code = 0;
  std::vector<Op> ops{Op::Eq};  // one for all coordinates, or one per coordinate of a point
  db::Value value;
  // Xdata
  std::vector<std::wstring> apps;

  bool passes(const db::Database& db, const db::Object& o, const std::optional<db::Groups>& data) const;
  bool testGroup(const db::Group& g) const;
};

namespace {

// The value of a filter node as the group code says it is held.
std::optional<db::Value> nodeValue(int code, const resbuf& rb) {
  switch (db::groupKind(code)) {
    case db::GroupKind::String:
    case db::GroupKind::Handle:
    case db::GroupKind::OwnHandle:
      if (!rb.resval.rstring) return std::nullopt;
      return db::Value(std::wstring(rb.resval.rstring));
    case db::GroupKind::Real: return db::Value(rb.resval.rreal);
    case db::GroupKind::Int16:
    case db::GroupKind::Bool: return db::Value(int32_t(rb.resval.rint));
    case db::GroupKind::Int32: return db::Value(int32_t(rb.resval.rlong));
    case db::GroupKind::Int64: return db::Value(int64_t(rb.resval.mnInt64));
    case db::GroupKind::Point:
      return db::Value(db::Point3{rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]});
    case db::GroupKind::Invalid: return std::nullopt;
  }
  return std::nullopt;
}

struct Parser {
  const resbuf* rb;
  std::wstring& why;

  bool fail(const std::wstring& text) {
    why = text + kHint;
    return false;
  }

  // Items until the closing group of `closing` (or the end of the chain at the top).
  bool items(SelectionFilter::Node& into, const wchar_t* closing) {
    while (rb) {
      const int code = rb->restype == RTDXF0 ? 0 : rb->restype;
      if (code == -4) {
        const std::wstring text = rb->resval.rstring ? upper(trim(rb->resval.rstring)) : L"";
        if (closing && text == closing) {
          rb = rb->rbnext;
          return true;
        }
        if (!text.empty() && text[0] == L'<' && text.size() > 1 && std::iswalpha(wint_t(text[1]))) {
          if (!group(into, text)) return false;
          continue;
        }
        if (!text.empty() && text.back() == L'>' && text.size() > 1 && std::iswalpha(wint_t(text[0])))
          return fail(L"the filter list closes " + text + L" where it is not open");
        std::vector<Op> ops;
        size_t from = 0;
        const std::wstring raw = rb->resval.rstring ? rb->resval.rstring : L"";
        while (true) {
          size_t comma = raw.find(L',', from);
          std::optional<Op> op = opOf(std::wstring_view(raw).substr(from, comma == std::wstring::npos ? std::wstring::npos : comma - from));
          if (!op) return fail(L"the filter list has an unknown operator \"" + raw + L"\"");
          ops.push_back(*op);
          if (comma == std::wstring::npos) break;
          from = comma + 1;
        }
        if (ops.size() != 1 && ops.size() != 3) return fail(L"the filter list has the operator \"" + raw + L"\", which names neither one nor three tests");
        rb = rb->rbnext;
        if (!rb || rb->restype == -4 || rb->restype == -3)
          return fail(L"the filter list's operator \"" + raw + L"\" has no group to test after it");
        if (!test(into, ops)) return false;
        continue;
      }
      if (code == -3) {
        if (!xdata(into)) return false;
        continue;
      }
      if (!test(into, {Op::Eq})) return false;
    }
    if (closing) return fail(std::wstring(L"the filter list has no ") + closing + L" to close its group");
    return true;
  }

  bool group(SelectionFilter::Node& into, const std::wstring& opening) {
    auto node = std::make_unique<SelectionFilter::Node>();
    std::wstring closing;
    if (opening == L"<AND") node->kind = SelectionFilter::Node::And, closing = L"AND>";
    else if (opening == L"<OR") node->kind = SelectionFilter::Node::Or, closing = L"OR>";
    else if (opening == L"<XOR") node->kind = SelectionFilter::Node::Xor, closing = L"XOR>";
    else if (opening == L"<NOT") node->kind = SelectionFilter::Node::Not, closing = L"NOT>";
    else return fail(L"the filter list has an unknown group \"" + opening + L"\"");
    rb = rb->rbnext;
    if (!items(*node, closing.c_str())) return false;
    const size_t n = node->children.size();
    if (node->kind == SelectionFilter::Node::Not && n != 1) return fail(L"the filter list's <NOT group must hold one test");
    if (node->kind == SelectionFilter::Node::Xor && n != 2) return fail(L"the filter list's <XOR group must hold two tests");
    if (n == 0) return fail(L"the filter list's " + opening + L" group is empty");
    into.children.push_back(std::move(node));
    return true;
  }

  bool test(SelectionFilter::Node& into, std::vector<Op> ops) {
    const int code = rb->restype == RTDXF0 ? 0 : rb->restype;
    std::optional<db::Value> value = code >= 5000 ? std::nullopt : nodeValue(code, *rb);
    if (!value) return fail(L"the filter list has a group " + std::to_wstring(rb->restype) + L" that no entity has");
    auto node = std::make_unique<SelectionFilter::Node>();
    node->kind = SelectionFilter::Node::Test;
    node->code = code;
    node->ops = std::move(ops);
    node->value = std::move(*value);
    if (node->ops.size() == 3 && !std::holds_alternative<db::Point3>(node->value))
      return fail(L"the filter list gives three operators for group " + std::to_wstring(code) + L", which is no point");
    into.children.push_back(std::move(node));
    rb = rb->rbnext;
    return true;
  }

  bool xdata(SelectionFilter::Node& into) {
    auto node = std::make_unique<SelectionFilter::Node>();
    node->kind = SelectionFilter::Node::Xdata;
    rb = rb->rbnext;
    while (rb && rb->restype == 1001) {
      if (!rb->resval.rstring) return fail(L"the filter list has an application name that is no text");
      node->apps.emplace_back(rb->resval.rstring);
      rb = rb->rbnext;
    }
    if (node->apps.empty()) return fail(L"the filter list's -3 group names no application");
    into.children.push_back(std::move(node));
    return true;
  }
};

// The group an entity is taken to have when its data leaves it out.
std::optional<db::Group> implicitGroup(int code) {
  if (code == 62) return db::Group(62, int32_t(256));        // colour BYLAYER
  if (code == 6) return db::Group(6, std::wstring(L"BYLAYER"));  // linetype BYLAYER
  return std::nullopt;
}

}  // namespace

bool SelectionFilter::Node::testGroup(const db::Group& g) const {
  if (const std::wstring* want = db::textOf(value)) {
    std::wstring have;
    if (const std::wstring* s = g.str()) have = *s;
    else if (std::holds_alternative<db::HandleRef>(g.value)) have = db::handleText(g.handle());
    else return false;
    const bool handle = db::groupKind(code) == db::GroupKind::Handle || db::groupKind(code) == db::GroupKind::OwnHandle;
    const bool match = handle ? db::parseHandle(have) == db::parseHandle(*want) && db::parseHandle(have) != 0
                              : wildcard(have, *want);
    switch (ops[0]) {
      case Op::Eq: return match;
      case Op::Ne: return !match;
      case Op::Any: return true;
      default: return false;  // texts have no order here
    }
  }
  if (const db::Point3* want = std::get_if<db::Point3>(&value)) {
    const db::Point3* have = g.point();
    if (!have) return false;
    const double h[3] = {have->x, have->y, have->z}, w[3] = {want->x, want->y, want->z};
    for (int i = 0; i < 3; ++i)
      if (!compareReals(ops.size() == 3 ? ops[size_t(i)] : ops[0], h[i], w[i])) return false;
    return true;
  }
  double want = 0;
  if (const double* d = std::get_if<double>(&value)) want = *d;
  else if (const int32_t* i = std::get_if<int32_t>(&value)) want = *i;
  else if (const int64_t* l = std::get_if<int64_t>(&value)) want = double(*l);
  if (!std::holds_alternative<double>(g.value) && !std::holds_alternative<int32_t>(g.value) &&
      !std::holds_alternative<int64_t>(g.value))
    return false;
  return compareReals(ops[0], g.real(), want);
}

bool SelectionFilter::Node::passes(const db::Database& db, const db::Object& o, const std::optional<db::Groups>& data) const {
  switch (kind) {
    case And:
      for (const auto& c : children)
        if (!c->passes(db, o, data)) return false;
      return true;
    case Or:
      for (const auto& c : children)
        if (c->passes(db, o, data)) return true;
      return false;
    case Xor: return children[0]->passes(db, o, data) != children[1]->passes(db, o, data);
    case Not: return !children[0]->passes(db, o, data);
    case Xdata:
      for (const std::wstring& pattern : apps) {
        bool found = false;
        for (const db::XdataApp& x : o.xdata())
          if (wildcard(x.app, pattern)) found = true;
        if (!found) return false;
      }
      return true;
    case Test: {
      if (!data) return false;
      bool seen = false;
      for (const db::Group& g : *data) {
        if (g.code != code) continue;
        seen = true;
        if (testGroup(g)) return true;
      }
      if (!seen)
        if (std::optional<db::Group> g = implicitGroup(code)) return testGroup(*g);
      return false;
    }
  }
  return false;
}

SelectionFilter::SelectionFilter() = default;
SelectionFilter::~SelectionFilter() = default;
SelectionFilter::SelectionFilter(SelectionFilter&&) noexcept = default;
SelectionFilter& SelectionFilter::operator=(SelectionFilter&&) noexcept = default;

std::unique_ptr<SelectionFilter> SelectionFilter::parse(const resbuf* chain, std::wstring& why) {
  auto filter = std::make_unique<SelectionFilter>();
  filter->root_ = std::make_unique<Node>();
  Parser parser{chain, why};
  if (!parser.items(*filter->root_, nullptr)) return nullptr;
  return filter;
}

bool SelectionFilter::passes(const db::Database& db, const db::Object& entity) const {
  if (root_->children.empty()) return true;
  // Only tests of groups need the entity's data.
  return root_->passes(db, entity, db::entget(db, entity.id()));
}

}  // namespace zyn::editor

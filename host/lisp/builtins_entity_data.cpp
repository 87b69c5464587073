// LISP's entity-data functions: entget entmod entmake entdel entnext entlast entupd handent
// tblsearch tblnext tblobjname regapp.
#include "db/entity_data.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/entity_lists.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

using db::Group;
using db::GroupKind;
using db::groupKind;
using db::Groups;

Value ename(db::ObjectId id) { return id.isNull() ? Value() : makeEname(int64_t(id.value), 0); }

db::ObjectId idOf(const Value& name) { return db::ObjectId{uint64_t(name.as<Name>()->words[0])}; }

// --- groups as LISP lists ---------------------------------------------------------------------

Value groupValue(const db::Database& d, const Group& g) {
  switch (groupKind(g.code)) {
    case GroupKind::String:
    case GroupKind::OwnHandle: return makeString(g.str() ? *g.str() : L"");
    case GroupKind::Real: return Value::real(g.real());
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Bool: return Value::integer(int32_t(g.integer()));
    case GroupKind::Int64: return Value::real(double(g.integer()));
    case GroupKind::Handle: {
      db::ObjectId id = d.idOf(g.handle());
      return makeEname(int64_t(id.value), 0);
    }
    case GroupKind::Point:
    case GroupKind::Invalid: break;
  }
  return Value();
}

Value groupToLisp(const db::Database& d, const Group& g) {
  if (groupKind(g.code) == GroupKind::Point) {
    db::Point3 p = g.point() ? *g.point() : db::Point3{};
    ListBuilder b;
    b.add(Value::real(p.x));
    b.add(Value::real(p.y));
    if (!g.is2d) b.add(Value::real(p.z));
    return cons(Value::integer(g.code), b.take());
  }
  return cons(Value::integer(g.code), groupValue(d, g));
}

Value groupsToLisp(const db::Database& d, const Groups& groups) {
  ListBuilder out;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != -3) {
      out.add(groupToLisp(d, groups[i]));
      continue;
    }
    // (-3 ("APP" (1000 . "x") ...) ...)
    ListBuilder apps;
    size_t k = i + 1;
    while (k < groups.size() && groups[k].code == 1001) {
      ListBuilder app;
      app.add(makeString(*groups[k].str()));
      for (++k; k < groups.size() && groups[k].code != 1001; ++k) app.add(groupToLisp(d, groups[k]));
      apps.add(app.take());
    }
    out.add(cons(Value::integer(-3), apps.take()));
    i = k;
  }
  return out.take();
}

// --- LISP lists as groups ---------------------------------------------------------------------

struct BadGroup {
  Value item;
};

Group lispToGroup(const db::Database& d, const Value& item) {
  if (!item.isCons() || car(item).type() != Type::Int) throw BadGroup{item};
  int code = car(item).asInt();
  const Value& v = cdr(item);
  switch (groupKind(code)) {
    case GroupKind::String:
    case GroupKind::OwnHandle:
      if (v.type() == Type::Str) return Group(code, v.as<String>()->text);
      break;
    case GroupKind::Real:
      if (v.isNumber()) return Group(code, v.asNumber());
      break;
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Bool:
      if (v.type() == Type::Int) return Group(code, int32_t(v.asInt()));
      break;
    case GroupKind::Int64:
      if (v.isNumber()) return Group(code, int64_t(v.asNumber()));
      break;
    case GroupKind::Handle:
      if (v.type() == Type::Ename) {
        const db::Object* o = d.get(idOf(v));
        if (o) return Group(code, db::HandleRef{o->handle()});
      }
      break;
    case GroupKind::Point: {
      double c[3] = {0, 0, 0};
      int n = 0;
      Value rest = v;
      while (rest.isCons() && n < 3 && car(rest).isNumber()) {
        c[n++] = car(rest).asNumber();
        rest = cdr(rest);
      }
      if (rest.isNil() && (n == 2 || n == 3)) return Group(code, db::Point3{c[0], c[1], c[2]}, n == 2);
      break;
    }
    case GroupKind::Invalid: break;
  }
  throw BadGroup{item};
}

Groups lispToGroups(const db::Database& d, const Value& list) {
  Groups out;
  for (Value rest = list; rest.isCons(); rest = cdr(rest)) {
    const Value& item = car(rest);
    if (item.isCons() && car(item).type() == Type::Int && car(item).asInt() == -3) {
      out.emplace_back(-3, std::monostate{});
      for (Value apps = cdr(item); apps.isCons(); apps = cdr(apps)) {
        const Value& app = car(apps);
        if (!app.isCons() || car(app).type() != Type::Str) throw BadGroup{item};
        out.emplace_back(1001, car(app).as<String>()->text);
        for (Value g = cdr(app); g.isCons(); g = cdr(g)) out.push_back(lispToGroup(d, car(g)));
      }
      continue;
    }
    out.push_back(lispToGroup(d, item));
  }
  return out;
}

const Value& entityList(Args& args) {
  const Value& list = args.list(0);
  if (listLength(list) < 0) raiseBadType(L"listp", list);
  return list;
}

// Runs entmake or entmod: the host's "bad DXF group" error for a malformed group, nil when the
// drawing refuses the list.
template <class Fn>
db::EntityResult applyList(db::Database& d, const Value& list, Fn fn) {
  Groups groups;
  try {
    groups = lispToGroups(d, list);
  } catch (const BadGroup& bad) {
    raise(L"bad DXF group: " + prin1Text(bad.item));
  }
  db::EntityResult r = fn(d, groups);
  if (r.outcome == db::EntityResult::BadGroup) {
    size_t index = 0;
    for (Value rest = list; rest.isCons(); rest = cdr(rest), ++index)
      if (int(index) == r.badGroup) raise(L"bad DXF group: " + prin1Text(car(rest)));
    raise(L"bad DXF group");
  }
  return r;
}

// --- the functions ----------------------------------------------------------------------------

Value entgetFn(Args& args) {
  args.expect(1, 2);
  db::ObjectId id = idOf(args.ename(0));
  db::Database& d = args.interp().editor.database();
  std::vector<std::wstring> apps;
  if (args.has(1)) {
    for (Value rest = args.list(1); rest.isCons(); rest = cdr(rest)) {
      if (car(rest).type() != Type::Str) raiseBadType(messages::kStringp, car(rest));
      apps.push_back(car(rest).as<String>()->text);
    }
  }
  auto data = db::entget(d, id, args.has(1) ? &apps : nullptr);
  return data ? groupsToLisp(d, *data) : Value();
}

Value entmodFn(Args& args) {
  args.expect(1);
  const Value& list = entityList(args);
  db::EntityResult r = applyList(args.interp().editor.database(), list, [](db::Database& d, const Groups& g) { return db::entmod(d, g); });
  return r.ok() ? list : Value();
}

// entmakex: the new object's name; objects that are no entities are made without an owner.
// entmake and entmakex: no list (or nil) cancels a block definition in progress; otherwise the list
// is made with `make` and `answer` turns the result into the function's value.
template <typename Make, typename Answer>
Value makeFromList(Args& args, Make make, Answer answer) {
  args.expect(0, 1);
  db::Database& d = args.interp().editor.database();
  if (!args.has(0) || args[0].isNil()) {
    db::entmakeCancel(d);
    return Value();
  }
  const Value& list = entityList(args);
  return answer(d, list, applyList(d, list, make));
}

// entmakex: the new object's name; objects that are no entities are made without an owner.
Value entmakexFn(Args& args) {
  return makeFromList(
      args, [](db::Database& db, const Groups& g) { return db::entmakex(db, g); },
      [](db::Database& d, const Value&, const db::EntityResult& r) {
        if (r.outcome == db::EntityResult::BlockDone) return ename(db::tableObjectName(d, db::TableKind::Block, r.blockName));
        return r.outcome == db::EntityResult::Made ? ename(r.id) : Value();
      });
}

Value entmakeFn(Args& args) {
  return makeFromList(
      args, [](db::Database& db, const Groups& g) { return db::entmake(db, g); },
      [](db::Database&, const Value& list, const db::EntityResult& r) {
        if (r.outcome == db::EntityResult::BlockDone) return makeString(r.blockName);
        return r.ok() ? list : Value();
      });
}

Value entdelFn(Args& args) {
  args.expect(1);
  const Value& name = args.ename(0);
  return db::entdel(args.interp().editor.database(), idOf(name)) ? name : Value();
}

Value entnextFn(Args& args) {
  args.expect(0, 1);
  db::Database& d = args.interp().editor.database();
  if (!args.has(0) || args[0].isNil()) return ename(d.firstEntity());
  return ename(d.nextEntity(idOf(args.ename(0))));
}

Value entlastFn(Args& args) {
  args.expect(0);
  return ename(args.interp().editor.database().lastEntity());
}

Value entupdFn(Args& args) {
  args.expect(1);
  const Value& name = args.ename(0);
  const db::Object* o = args.interp().editor.database().get(idOf(name));
  return o && !o->isErased() ? name : Value();
}

Value handentFn(Args& args) {
  args.expect(1);
  uint64_t h = db::parseHandle(args.string(0));
  db::Database& d = args.interp().editor.database();
  return h ? ename(d.idOf(h)) : Value();
}

std::optional<db::TableKind> tableArg(Args& args) { return db::tableKindFromLispName(args.string(0)); }

Value summary(db::Database& d, db::ObjectId id) {
  if (id.isNull()) return Value();
  auto groups = db::tableRecordSummary(d, id);
  return groups ? groupsToLisp(d, *groups) : Value();
}

Value tblsearchFn(Args& args) {
  args.expect(2, 3);
  auto kind = tableArg(args);
  const std::wstring& name = args.string(1);
  if (!kind) return Value();
  db::Database& d = args.interp().editor.database();
  return summary(d, db::tableSearch(d, *kind, name, args.has(2) && !args[2].isNil()));
}

Value tblnextFn(Args& args) {
  args.expect(1, 2);
  auto kind = tableArg(args);
  if (!kind) return Value();
  db::Database& d = args.interp().editor.database();
  return summary(d, db::tableNext(d, *kind, args.has(1) && !args[1].isNil()));
}

Value tblobjnameFn(Args& args) {
  args.expect(2);
  auto kind = tableArg(args);
  const std::wstring& name = args.string(1);
  if (!kind) return Value();
  return ename(db::tableObjectName(args.interp().editor.database(), *kind, name));
}

Value regappFn(Args& args) {
  args.expect(1);
  db::Database& d = args.interp().editor.database();
  db::ObjectId id = db::registerApp(d, args.string(0));
  return id.isNull() ? Value() : makeString(d.get(id)->name());
}

}  // namespace

Value enameOf(db::ObjectId id) { return ename(id); }
db::ObjectId idOfEname(const Value& name) { return idOf(name); }
Value entityListOf(const db::Database& d, db::ObjectId id) {
  auto data = db::entget(d, id, nullptr);
  return data ? groupsToLisp(d, *data) : Value();
}
Value pointList(double x, double y, double z) {
  ListBuilder b;
  b.add(Value::real(x));
  b.add(Value::real(y));
  b.add(Value::real(z));
  return b.take();
}

bool pointCoordinates(const Value& v, double c[3]) {
  c[0] = c[1] = c[2] = 0;
  int n = 0;
  for (const Value* p = &v; p->isCons(); p = &cdr(*p)) {
    if (n == 3 || !car(*p).isNumber()) return false;
    c[n++] = car(*p).asNumber();
  }
  return n >= 2;
}

ZYN_LISP_BUILTIN(L"entget", entgetFn);
ZYN_LISP_BUILTIN(L"entmakex", entmakexFn);
ZYN_LISP_BUILTIN(L"entmod", entmodFn);
ZYN_LISP_BUILTIN(L"entmake", entmakeFn);
ZYN_LISP_BUILTIN(L"entdel", entdelFn);
ZYN_LISP_BUILTIN(L"entnext", entnextFn);
ZYN_LISP_BUILTIN(L"entlast", entlastFn);
ZYN_LISP_BUILTIN(L"entupd", entupdFn);
ZYN_LISP_BUILTIN(L"handent", handentFn);
ZYN_LISP_BUILTIN(L"tblsearch", tblsearchFn);
ZYN_LISP_BUILTIN(L"tblnext", tblnextFn);
ZYN_LISP_BUILTIN(L"tblobjname", tblobjnameFn);
ZYN_LISP_BUILTIN(L"regapp", regappFn);

}  // namespace zyn::lisp

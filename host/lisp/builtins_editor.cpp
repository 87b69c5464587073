// LISP's editor functions: command and vl-cmdf, the selection-set functions ssadd ssdel ssname
// sslength ssmemb, and trans.
#include "adsdef.h"
#include "db/entity_names.h"
#include "editor/editor.h"
#include "editor/selection/selection_sets.h"
#include "editor/trans.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

using editor::CommandProcessor;
using editor::Token;

// A list of two or three numbers, as a point.
bool pointOf(const Value& v, editor::Point3& out) {
  if (!v.isCons()) return false;
  double c[3] = {0, 0, 0};
  int n = 0;
  for (Value p = v; p.isCons(); p = cdr(p)) {
    if (n == 3 || !car(p).isNumber()) return false;
    c[n++] = car(p).asNumber();
    if (!cdr(p).isList()) return false;
  }
  if (n < 2) return false;
  out = {c[0], c[1], c[2]};
  return true;
}

// Sends the arguments one by one; "\\" (the value of pause) lets the person answer. False at
// the first one the processor refused, and the rest are not sent.
bool sendCommandTokens(Args& args) {
  CommandProcessor& processor = args.interp().editor.commands();
  if (args.size() == 0) {
    processor.cancel();
    return true;
  }
  // One token for all the arguments, made over for each: its text keeps its storage, also for
  // the next call.
  Token t = processor.takeSpareToken();
  for (const Value& v : args.all()) {
    t.kind = Token::Text;
    t.point = {};
    t.real = 0.0;
    t.integer = 0;
    t.name = {0, 0};
    switch (v.type()) {
      case Type::Nil: continue;
      case Type::Str: {
        const std::wstring& text = v.as<String>()->text;
        if (text == L"\\") {
          if (processor.takeFromPerson() != RTNORM) {
            processor.giveBackToken(std::move(t));
            return false;
          }
          continue;
        }
        t.text.assign(text);
        break;
      }
      case Type::Int:
        t.kind = Token::Integer;
        t.integer = v.asInt();
        break;
      case Type::Real:
        t.kind = Token::Real;
        t.real = v.asReal();
        break;
      case Type::Ename:
      case Type::Pickset:
        t.kind = v.type() == Type::Ename ? Token::Entity : Token::Selection;
        t.name[0] = v.as<Name>()->words[0];
        t.name[1] = v.as<Name>()->words[1];
        break;
      case Type::List: {
        editor::Point3 p;
        if (!pointOf(v, p)) raiseBadType(L"point", v);
        t.kind = Token::Point;
        t.point = p;
        break;
      }
      case Type::Sym: t.text.assign(v.asSymbol()->name); break;
      default: raiseBadType(L"command argument", v);
    }
    if (t.kind != Token::Text) t.text.clear();
    if (processor.feed(t, CommandProcessor::Source::Program) != RTNORM) {
      processor.giveBackToken(std::move(t));
      return false;
    }
  }
  processor.giveBackToken(std::move(t));
  return true;
}

Value commandFn(Args& args) {
  sendCommandTokens(args);
  return Value();
}

Value vlCmdf(Args& args) { return sendCommandTokens(args) ? Value::symbol(symbolT()) : Value(); }

Value pickset(const ads_name ss) { return makePickset(ss[0], ss[1]); }

void nameOf(const Value& v, ads_name out) {
  out[0] = v.as<Name>()->words[0];
  out[1] = v.as<Name>()->words[1];
}

Value ssadd(Args& args) {
  args.expect(0, 2);
  ads_name ent = {0, 0}, ss = {0, 0}, result;
  if (args.has(0) && !args[0].isNil()) nameOf(args.ename(0), ent);
  if (args.has(1) && !args[1].isNil()) nameOf(args.pickset(1), ss);
  if (editor::ssAdd(args.interp().editor, args.has(0) ? ent : nullptr, args.has(1) ? ss : nullptr, result) != RTNORM) return Value();
  return pickset(result);
}

// ssdel and ssmemb: (fn ename ss) the call on the entity and the set; on success the argument
// at index `answer`, else nil.
template <typename Call>
Value entityAndSet(Args& args, Call call, size_t answer) {
  args.expect(2);
  ads_name ent, ss;
  nameOf(args.ename(0), ent);
  nameOf(args.pickset(1), ss);
  if (call(args.interp().editor, ent, ss) != RTNORM) return Value();
  return args[answer];
}

Value ssdel(Args& args) { return entityAndSet(args, editor::ssDel, 1); }
Value ssmemb(Args& args) { return entityAndSet(args, editor::ssMemb, 0); }

Value sslength(Args& args) {
  args.expect(1);
  ads_name ss;
  nameOf(args.pickset(0), ss);
  int32_t n = 0;
  if (editor::ssLength(args.interp().editor, ss, &n) != RTNORM) return Value();
  return Value::integer(n);
}

Value ssname(Args& args) {
  args.expect(2);
  ads_name ss, ent;
  nameOf(args.pickset(0), ss);
  const double index = args.number(1);
  if (index < 0 || index >= 2147483648.0) return Value();
  if (editor::ssName(args.interp().editor, ss, int32_t(index), ent) != RTNORM) return Value();
  return makeEname(ent[0], ent[1]);
}

// A coordinate-system argument of trans as the node acedTrans takes.
resbuf systemNode(const Value& v) {
  resbuf rb{};
  editor::Point3 p;
  if (v.type() == Type::Int) {
    rb.restype = RTSHORT;
    rb.resval.rint = short(v.asInt());
    if (v.asInt() < 0 || v.asInt() > 3) raiseBadValue(L"coordinate system", v);
  } else if (v.type() == Type::Ename) {
    rb.restype = RTENAME;
    rb.resval.rlname[0] = v.as<Name>()->words[0];
    rb.resval.rlname[1] = v.as<Name>()->words[1];
  } else if (pointOf(v, p)) {
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[X] = p.x, rb.resval.rpoint[Y] = p.y, rb.resval.rpoint[Z] = p.z;
  } else {
    raiseBadType(L"coordinate system", v);
  }
  return rb;
}

Value trans(Args& args) {
  args.expect(3, 4);
  editor::Point3 p;
  if (!pointOf(args[0], p)) raiseBadType(L"point", args[0]);
  resbuf from = systemNode(args[1]);
  resbuf to = systemNode(args[2]);
  const ads_point in = {p.x, p.y, p.z};
  ads_point out;
  if (editor::transPoint(args.interp().editor, in, &from, &to, args.has(3) && !args[3].isNil() ? 1 : 0, out) != RTNORM) return Value();
  ListBuilder b;
  b.add(Value::real(out[X]));
  b.add(Value::real(out[Y]));
  b.add(Value::real(out[Z]));
  return b.take();
}

}  // namespace

ZYN_LISP_BUILTIN(L"command", commandFn);
ZYN_LISP_BUILTIN(L"vl-cmdf", vlCmdf);
ZYN_LISP_BUILTIN(L"ssadd", ssadd);
ZYN_LISP_BUILTIN(L"ssdel", ssdel);
ZYN_LISP_BUILTIN(L"ssmemb", ssmemb);
ZYN_LISP_BUILTIN(L"sslength", sslength);
ZYN_LISP_BUILTIN(L"ssname", ssname);
ZYN_LISP_BUILTIN(L"trans", trans);

}  // namespace zyn::lisp

namespace zyn::lisp {
namespace {
// pause in a command's arguments lets the person answer that prompt.
Value pauseValue(Interp&) { return makeString(L"\\"); }
}  // namespace
ZYN_LISP_GLOBAL(L"pause", pauseValue);
}  // namespace zyn::lisp

// Values to result-buffer chains and back.
#include "lisp/resbuf_conversion.h"

#include <cstdint>
#include <vector>

#include "acutads.h"
#include "core/result_buffers.h"
#include "lisp/builtin.h"
#include "lisp/stack_guard.h"

namespace zyn::lisp {

namespace {

// Appends nodes; frees everything it made unless the chain is taken.
class ChainBuilder {
 public:
  ~ChainBuilder() {
    if (head_) acutRelRb(head_);
  }
  resbuf* add(int type) {
    resbuf* rb = acutNewRb(type);
    *tail_ = rb;
    tail_ = &rb->rbnext;
    return rb;
  }
  resbuf* take() {
    resbuf* h = head_;
    head_ = nullptr;
    tail_ = &head_;
    return h;
  }

 private:
  resbuf* head_ = nullptr;
  resbuf** tail_ = &head_;
};

bool isPointList(const Value& v) {
  long n = 0;
  for (const Value* p = &v; p->isCons(); p = &cdr(*p)) {
    if (!car(*p).isNumber()) return false;
    ++n;
  }
  return (n == 2 || n == 3) && listLength(v) == n;
}

void append(ChainBuilder& chain, const Value& v) {
  switch (v.type()) {
    case Type::Nil:
      chain.add(RTNIL);
      return;
    case Type::Int: {
      int32_t i = v.asInt();
      if (i >= INT16_MIN && i <= INT16_MAX)
        chain.add(RTSHORT)->resval.rint = static_cast<short>(i);
      else
        chain.add(RTLONG)->resval.rlong = i;
      return;
    }
    case Type::Real:
      chain.add(RTREAL)->resval.rreal = v.asReal();
      return;
    case Type::Str:
      chain.add(RTSTR)->resval.rstring = zyn::newHostString(v.as<String>()->text);
      return;
    case Type::Sym:
      if (v.asSymbol() == symbolT())
        chain.add(RTT);
      else
        chain.add(RTSTR)->resval.rstring = zyn::newHostString(v.asSymbol()->name);
      return;
    case Type::Ename:
    case Type::Pickset: {
      resbuf* rb = chain.add(v.type() == Type::Ename ? RTENAME : RTPICKS);
      rb->resval.rlname[0] = v.as<Name>()->words[0];
      rb->resval.rlname[1] = v.as<Name>()->words[1];
      return;
    }
    case Type::List: {
      if (isPointList(v)) {
        resbuf* rb = chain.add(listLength(v) == 2 ? RTPOINT : RT3DPOINT);
        int i = 0;
        for (const Value* p = &v; p->isCons(); p = &cdr(*p)) rb->resval.rpoint[i++] = car(*p).asNumber();
        return;
      }
      NestingGuard nesting;
      chain.add(RTLB);
      const Value* p = &v;
      for (; p->isCons(); p = &cdr(*p)) append(chain, car(*p));
      if (p->isNil()) {
        chain.add(RTLE);
      } else {
        append(chain, *p);
        chain.add(RTDOTE);
      }
      return;
    }
    default:
      // Functions and files have no form in a chain.
      raise(L"bad argument type: " + prin1Text(v));
  }
}

// A list built front to back as its items are read, with the cell of each item kept so that
// the last item can become the tail of a dotted pair.
class SequenceBuilder {
 public:
  void add(Value item) {
    Value cell = cons(std::move(item), Value());
    Cons* c = cell.as<Cons>();
    if (last_)
      last_->cdr = std::move(cell);
    else
      head_ = std::move(cell);
    beforeLast_ = last_;
    last_ = c;
    ++size_;
  }
  std::size_t size() const { return size_; }
  // (a b . tail)
  Value take(Value tail) {
    if (last_)
      last_->cdr = std::move(tail);
    else
      head_ = std::move(tail);
    return std::move(head_);
  }
  // (a ... y . z) of the items a ... y z; needs two items at least.
  Value takeLastAsTail() {
    Value tail = last_->car;
    beforeLast_->cdr = std::move(tail);
    return std::move(head_);
  }

 private:
  Value head_;
  Cons* last_ = nullptr;
  Cons* beforeLast_ = nullptr;
  std::size_t size_ = 0;
};

// (x y) or (x y z), made from its last cell back, each cell made with its cdr.
Value point(const ads_real* p, int n) {
  Value list = Value::object(new Cons(Value::real(p[n - 1]), Value()));
  for (int i = n - 1; i-- > 0;) list = Value::object(new Cons(Value::real(p[i]), std::move(list)));
  return list;
}

const resbuf* parseItem(const resbuf* rb, Value& out);

// Items up to the closing RTLE (or RTDOTE that closes a pair), or to the end of the chain.
const resbuf* parseSequence(const resbuf* rb, Value& out) {
  SequenceBuilder items;
  while (rb) {
    if (rb->restype == RTLE) {
      out = items.take(Value());
      return rb->rbnext;
    }
    if (rb->restype == RTDOTE) {
      const resbuf* next = rb->rbnext;
      bool itemFollows = next && next->restype != RTLE && next->restype != RTDOTE;
      if (items.size() == 1 && itemFollows) {
        // a RTDOTE b RTLE
        Value tail;
        rb = parseItem(next, tail);
        if (rb && rb->restype == RTLE) rb = rb->rbnext;
        out = items.take(std::move(tail));
        return rb;
      }
      // a b RTDOTE: the item before the mark is the cdr.
      out = items.size() >= 2 ? items.takeLastAsTail() : items.take(Value());
      return next;
    }
    // Points are most of a long chain (a drawing's vertices, a text's strokes): they are read
    // here without the general dispatch.
    if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
      items.add(point(rb->resval.rpoint, rb->restype == RTPOINT ? 2 : 3));
      rb = rb->rbnext;
      continue;
    }
    Value item;
    rb = parseItem(rb, item);
    items.add(std::move(item));
  }
  out = items.take(Value());
  return nullptr;
}

Value name(Type type, const int64_t* words) {
  return type == Type::Ename ? makeEname(words[0], words[1]) : makePickset(words[0], words[1]);
}

// A node with a DXF group code: (code . value), or (code x y z) for a point.
Value groupPair(const resbuf* rb) {
  Value code = Value::integer(rb->restype);
  switch (rbValueKind(rb->restype)) {
    case RbValueKind::Real:
      return cons(code, Value::real(rb->resval.rreal));
    case RbValueKind::Point:
      return cons(code, point(rb->resval.rpoint, 3));
    case RbValueKind::Short:
      return cons(code, Value::integer(rb->resval.rint));
    case RbValueKind::Long:
      return cons(code, Value::integer(rb->resval.rlong));
    case RbValueKind::Int64:
      return cons(code, Value::real(static_cast<double>(rb->resval.mnInt64)));
    case RbValueKind::String:
      return cons(code, makeString(rb->resval.rstring ? rb->resval.rstring : L""));
    case RbValueKind::Name:
      return cons(code, makeEname(rb->resval.rlname[0], rb->resval.rlname[1]));
    default:
      return cons(code, Value());
  }
}

const resbuf* parseItem(const resbuf* rb, Value& out) {
  switch (rb->restype) {
    case RTLB: {
      NestingGuard nesting;
      return parseSequence(rb->rbnext, out);
    }
    case RTNIL:
    case RTNONE:
    case RTLE:
    case RTDOTE:
      out = Value();
      break;
    case RTT:
      out = t();
      break;
    case RTVOID:
      out = noValue();
      break;
    case RTSHORT:
      out = Value::integer(rb->resval.rint);
      break;
    case RTLONG:
      out = Value::integer(rb->resval.rlong);
      break;
    case RTINT64:
    case RTLONG_PTR: {
      int64_t n = rb->resval.mnInt64;
      out = n >= INT32_MIN && n <= INT32_MAX ? Value::integer(static_cast<int32_t>(n)) : Value::real(static_cast<double>(n));
      break;
    }
    case RTREAL:
    case RTANG:
    case RTORINT:
      out = Value::real(rb->resval.rreal);
      break;
    case RTPOINT:
      out = point(rb->resval.rpoint, 2);
      break;
    case RT3DPOINT:
      out = point(rb->resval.rpoint, 3);
      break;
    case RTSTR:
      out = makeString(rb->resval.rstring ? rb->resval.rstring : L"");
      break;
    case RTENAME:
      out = name(Type::Ename, rb->resval.rlname);
      break;
    case RTPICKS:
      out = name(Type::Pickset, rb->resval.rlname);
      break;
    default:
      out = rb->restype < 5000 ? groupPair(rb) : Value();
      break;
  }
  return rb->rbnext;
}

}  // namespace

resbuf* valueToChain(const Value& v) {
  ChainBuilder chain;
  append(chain, v);
  return chain.take();
}

resbuf* valuesToChain(const Value* values, size_t count) {
  ChainBuilder chain;
  for (size_t i = 0; i < count; ++i) append(chain, values[i]);
  return chain.take();
}

Value chainToValue(const resbuf* chain) {
  Value v;
  if (chain) parseItem(chain, v);
  return v;
}

Value chainToList(const resbuf* chain) {
  Value v;
  parseSequence(chain, v);
  return v;
}

Value chainToResultList(const resbuf* chain) {
  if (chain && chain->restype == RTLB) {
    Value only;
    if (parseItem(chain, only) == nullptr) return only;
  }
  return chainToList(chain);
}

}  // namespace zyn::lisp

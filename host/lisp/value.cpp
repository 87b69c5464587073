// Heap values: construction, identity, and freeing without recursion.
#include "lisp/value.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace zyn::lisp {

namespace {

// The library is loaded with the program, so its thread-locals are reached without a lookup.
#define ZYN_FAST_THREAD_LOCAL static thread_local __attribute__((tls_model("initial-exec")))

// Objects whose count reached zero and whose children are not yet released. Freeing a long or
// deeply nested list by recursion would overflow the stack, so children go through this list.
std::vector<Object*>& pendingFree() {
  ZYN_FAST_THREAD_LOCAL std::vector<Object*> pending;
  return pending;
}

// Drops a child's reference without destroying it here: a child that dies joins the queue,
// except a string, which holds no values and goes at once.
inline void detach(Value& child, std::vector<Object*>& pending) {
  Object* o = child.steal();
  if (o == nullptr || --o->refs != 0) return;
  if (o->type == Type::Str)
    delete static_cast<String*>(o);
  else
    pending.push_back(o);
}

void freeOne(Object* o, std::vector<Object*>& pending) {
  switch (o->type) {
    case Type::Str:
      delete static_cast<String*>(o);
      return;
    case Type::List: {
      // Down the list's spine in place: only the elements that die go through the queue.
      auto* c = static_cast<Cons*>(o);
      for (;;) {
        detach(c->car, pending);
        Object* next = c->cdr.steal();
        delete c;
        if (next == nullptr || --next->refs != 0) return;
        if (next->type != Type::List) {
          pending.push_back(next);
          return;
        }
        c = static_cast<Cons*>(next);
      }
    }
    case Type::Usubr: {
      auto* f = static_cast<UserFunction*>(o);
      detach(f->body, pending);
      delete f;
      return;
    }
    case Type::Exsubr:
      delete static_cast<ExternalFunction*>(o);
      return;
    case Type::Ename:
    case Type::Pickset:
      delete static_cast<Name*>(o);
      return;
    case Type::File:
      delete static_cast<File*>(o);
      return;
    case Type::Opaque:
      delete static_cast<OpaqueObject*>(o);
      return;
    default:
      return;
  }
}

}  // namespace

void destroyObject(Object* object) {
  auto& pending = pendingFree();
  bool draining = !pending.empty();
  pending.push_back(object);
  if (draining) return;  // an outer call is already emptying the queue
  while (!pending.empty()) {
    Object* o = pending.back();
    pending.pop_back();
    freeOne(o, pending);
  }
}

bool Value::sameAs(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Nil:
      return true;
    case Type::Int:
      return u_.integer == other.u_.integer;
    case Type::Real:
      return u_.real == other.u_.real;
    case Type::Sym:
      return u_.symbol == other.u_.symbol;
    case Type::Subr:
      return u_.builtin == other.u_.builtin;
    case Type::Ename:
    case Type::Pickset: {
      // Names are compared by value: two readings of one entity's name are eq.
      auto* a = as<Name>();
      auto* b = other.as<Name>();
      return a->words[0] == b->words[0] && a->words[1] == b->words[1];
    }
    default:
      return u_.object == other.u_.object;
  }
}

Value makeString(std::wstring text) { return Value::object(new String(std::move(text))); }

void CellPool::grow() {
  next_ = static_cast<char*>(std::malloc(kBlock));
  if (next_ == nullptr) throw std::bad_alloc();
  end_ = next_ + kBlock / kCell * kCell;
}

Value makeEname(int64_t w0, int64_t w1) { return Value::object(new Name(Type::Ename, w0, w1)); }

Value makePickset(int64_t w0, int64_t w1) { return Value::object(new Name(Type::Pickset, w0, w1)); }

void ListBuilder::setTail(Value tail) {
  if (last_)
    last_->cdr = std::move(tail);
  else
    head_ = std::move(tail);
}

}  // namespace zyn::lisp

// Heap values: construction, identity, and freeing without recursion.
#include "lisp/value.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace zyn::lisp {

namespace {

// The library is loaded with the program, so its thread-locals are reached without a lookup.
#define ZYN_FAST_THREAD_LOCAL static thread_local __attribute__((tls_model("initial-exec")))

// References still to drop, of the children of objects that died, first in first out. Freeing a
// long or deeply nested list by recursion would overflow the stack, so children go through this
// queue. A child is fetched from memory as it joins and dropped when its turn comes, so that a
// structure long out of the cache (the body of a function defined anew) is fetched several
// objects at a time rather than one after another. An entry whose low bit is set is an object
// already dead.
struct DropQueue {
  std::vector<std::uintptr_t> entries;
  size_t next = 0;  // the first entry not yet taken
  bool draining = false;
};
constexpr std::uintptr_t kDead = 1;
// Cells of a spine freed before the rest of it waits in the queue.
constexpr int kSpineStretch = 256;

DropQueue& dropQueue() {
  ZYN_FAST_THREAD_LOCAL DropQueue queue;
  return queue;
}

inline void queueDrop(Value& child, DropQueue& queue) {
  Object* o = child.steal();
  if (o == nullptr) return;
  __builtin_prefetch(o);
  queue.entries.push_back(reinterpret_cast<std::uintptr_t>(o));
}

void freeOne(Object* o, DropQueue& queue) {
  switch (o->type) {
    case Type::Str:
      delete static_cast<String*>(o);
      return;
    case Type::List: {
      // Down the list's spine in place: only the elements go through the queue. A long spine
      // goes a stretch at a time, the rest queued behind the stretch's elements, so that the
      // queue holds a stretch, not a list of millions of points.
      auto* c = static_cast<Cons*>(o);
      for (int left = kSpineStretch;; --left) {
        queueDrop(c->car, queue);
        Object* next = c->cdr.steal();
        delete c;
        if (next == nullptr || --next->refs != 0) return;
        if (next->type != Type::List || left == 0) {
          queue.entries.push_back(reinterpret_cast<std::uintptr_t>(next) | kDead);
          return;
        }
        c = static_cast<Cons*>(next);
      }
    }
    case Type::Usubr: {
      auto* f = static_cast<UserFunction*>(o);
      queueDrop(f->body, queue);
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
  DropQueue& queue = dropQueue();
  if (queue.draining) {
    // An object freed while the queue is emptied (by a destructor that drops values) waits its turn.
    queue.entries.push_back(reinterpret_cast<std::uintptr_t>(object) | kDead);
    return;
  }
  queue.draining = true;
  freeOne(object, queue);
  while (queue.next < queue.entries.size()) {
    // What was taken is dropped from the front once it is most of the queue.
    if (queue.next >= 4096 && queue.next * 2 >= queue.entries.size()) {
      queue.entries.erase(queue.entries.begin(), queue.entries.begin() + std::ptrdiff_t(queue.next));
      queue.next = 0;
    }
    const std::uintptr_t entry = queue.entries[queue.next++];
    auto* o = reinterpret_cast<Object*>(entry & ~kDead);
    if ((entry & kDead) == 0 && --o->refs != 0) continue;
    freeOne(o, queue);
  }
  queue.entries.clear();
  queue.next = 0;
  queue.draining = false;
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
  std::size_t bytes = 0;
  next_ = static_cast<char*>(blocks_.take(kCell, &bytes));
  if (next_ == nullptr) throw std::bad_alloc();
  end_ = next_ + bytes / kCell * kCell;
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

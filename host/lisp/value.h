// LISP values: immediate numbers, interned symbols and reference-counted heap objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "platform/pool_blocks.h"

namespace zyn::lisp {

enum class Type : uint8_t {
  Nil,
  Int,
  Real,
  Str,
  Sym,
  List,
  Subr,     // a built-in function or special form
  Usubr,    // a function defined in LISP
  Exsubr,   // an external function of a module
  Ename,    // an entity name
  Pickset,  // a selection-set name
  File,     // an open file
  Opaque,   // an object that one family of built-ins defines for itself (an OpaqueObject)
};

struct Symbol;
struct Builtin;
class Value;

// Every heap object starts with this header. Objects never form cycles (LISP lists cannot be
// changed in place and symbols are not counted), so counting references is enough.
struct Object {
  explicit Object(Type t) : type(t) {}
  uint32_t refs = 0;
  Type type;
};

void destroyObject(Object* object);

class Value {
 public:
  Value() : type_(Type::Nil) { u_.object = nullptr; }
  static Value integer(int32_t i) {
    Value v(Type::Int);
    v.u_.integer = i;
    return v;
  }
  static Value real(double r) {
    Value v(Type::Real);
    v.u_.real = r;
    return v;
  }
  static Value symbol(Symbol* s) {
    Value v(Type::Sym);
    v.u_.symbol = s;
    return v;
  }
  static Value subr(const Builtin* b) {
    Value v(Type::Subr);
    v.u_.builtin = b;
    return v;
  }
  // Takes a fresh object (or one already held elsewhere) and counts this reference.
  static Value object(Object* o) {
    Value v(o->type);
    v.u_.object = o;
    ++o->refs;
    return v;
  }

  Value(const Value& other) : type_(other.type_), u_(other.u_) { retain(); }
  Value(Value&& other) noexcept : type_(other.type_), u_(other.u_) {
    other.type_ = Type::Nil;
    other.u_.object = nullptr;
  }
  Value& operator=(const Value& other) {
    if (this != &other) {
      Value copy(other);
      swap(copy);
    }
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      Value moved(std::move(other));
      swap(moved);
    }
    return *this;
  }
  ~Value() { release(); }

  void swap(Value& other) noexcept {
    std::swap(type_, other.type_);
    std::swap(u_, other.u_);
  }

  Type type() const { return type_; }
  bool isNil() const { return type_ == Type::Nil; }
  bool isNumber() const { return type_ == Type::Int || type_ == Type::Real; }
  bool isList() const { return type_ == Type::List || type_ == Type::Nil; }
  bool isCons() const { return type_ == Type::List; }
  bool isHeap() const { return ((1u << static_cast<unsigned>(type_)) & kHeapTypes) != 0; }

  int32_t asInt() const { return u_.integer; }
  double asReal() const { return u_.real; }
  double asNumber() const { return type_ == Type::Int ? u_.integer : u_.real; }
  Symbol* asSymbol() const { return u_.symbol; }
  const Builtin* asBuiltin() const { return u_.builtin; }
  Object* asObject() const { return u_.object; }
  template <class T>
  T* as() const {
    return static_cast<T*>(u_.object);
  }

  // Hands over the counted object reference (null for immediates) and leaves nil behind.
  Object* steal() {
    Object* o = isHeap() ? u_.object : nullptr;
    type_ = Type::Nil;
    u_.object = nullptr;
    return o;
  }

  // Identity as eq sees it: the same symbol or object, or equal immediate numbers.
  bool sameAs(const Value& other) const;

 private:
  // Strings, lists and every type after Subr live on the heap.
  static constexpr unsigned kHeapTypes =
      (1u << static_cast<unsigned>(Type::Str)) | (1u << static_cast<unsigned>(Type::List)) |
      (~0u << (static_cast<unsigned>(Type::Subr) + 1));

  explicit Value(Type t) : type_(t) {}
  void retain() {
    if (isHeap()) ++u_.object->refs;
  }
  void release() {
    if (isHeap() && --u_.object->refs == 0) destroyObject(u_.object);
  }

  Type type_;
  union {
    int32_t integer;
    double real;
    Symbol* symbol;
    const Builtin* builtin;
    Object* object;
  } u_;
};

struct Symbol {
  std::wstring name;  // upper case; the empty name is the "no value" symbol of (princ)
  Value value;        // the current binding (globals and dynamic bindings share this slot)
  Value initial;      // what a fresh drawing starts with: a built-in, a constant, or nil
};

struct String : Object {
  explicit String(std::wstring s) : Object(Type::Str), text(std::move(s)) {}
  // Strings come from the pool of list cells, whose size they share (CellPool).
  static void* operator new(std::size_t size);
  static void operator delete(void* cell) noexcept;
  std::wstring text;
};

struct Cons : Object {
  Cons(Value a, Value d) : Object(Type::List), car(std::move(a)), cdr(std::move(d)) {}
  // Cells come from a pool of fixed-size cells (CellPool).
  static void* operator new(std::size_t size);
  static void operator delete(void* cell) noexcept;
  Value car;
  Value cdr;
};

// List cells are most of what LISP allocates (a point is four of them), and strings are cells of
// the same size: they are carved from large blocks and go back to a free list, without malloc's
// header and search for each one.
// The pool is the thread's own, so making and dropping cells needs no lock; a cell dropped on
// another thread joins that thread's list. Blocks are kept for the process's life, as malloc
// keeps what is freed (platform::PoolBlocks hands them out). Sanitizer builds take each cell from
// the C++ allocator, so that a use after free is caught.
class CellPool {
 public:
  void* take() {
    if (free_ != nullptr) {
      FreeCell* cell = free_;
      free_ = cell->next;
      return cell;
    }
    if (next_ == end_) grow();
    void* cell = next_;
    next_ += kCell;
    return cell;
  }
  void give(void* cell) {
    auto* freed = static_cast<FreeCell*>(cell);
    freed->next = free_;
    free_ = freed;
  }

 private:
  struct FreeCell {
    FreeCell* next;
  };
  static constexpr std::size_t kCell = (sizeof(Cons) + alignof(Cons) - 1) / alignof(Cons) * alignof(Cons);
  static_assert(sizeof(String) <= kCell && alignof(String) <= alignof(Cons), "a string fits a list cell");
  [[gnu::noinline]] void grow();
  platform::PoolBlocks blocks_;
  FreeCell* free_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

#ifndef ZYN_SANITIZE_BUILD
// The library is loaded with the program, so its thread-locals are reached without a lookup.
inline CellPool& cellPool() {
  static thread_local __attribute__((tls_model("initial-exec"))) CellPool pool;
  return pool;
}
#endif

inline void* Cons::operator new(std::size_t size) {
#ifdef ZYN_SANITIZE_BUILD
  return ::operator new(size);
#else
  (void)size;
  return cellPool().take();
#endif
}

inline void Cons::operator delete(void* cell) noexcept {
#ifdef ZYN_SANITIZE_BUILD
  ::operator delete(cell);
#else
  cellPool().give(cell);
#endif
}

inline void* String::operator new(std::size_t size) { return Cons::operator new(size); }
inline void String::operator delete(void* cell) noexcept { Cons::operator delete(cell); }

// A function defined by defun or lambda: required parameters, then locals bound to nil.
struct UserFunction : Object {
  UserFunction() : Object(Type::Usubr) {}
  Symbol* name = nullptr;  // null for a lambda
  std::basic_string<Symbol*> params;
  std::basic_string<Symbol*> locals;
  Value body;  // a list of forms
};

// A LISP name registered by a module; calling it sends the module the invoke message.
struct ExternalFunction : Object {
  ExternalFunction() : Object(Type::Exsubr) {}
  Symbol* name = nullptr;
  void* module = nullptr;  // the zyn::LoadedModule that registered it
  int code = 0;
};

// Entity and selection-set names are the two words of an ads_name.
struct Name : Object {
  Name(Type t, int64_t w0, int64_t w1) : Object(t), words{w0, w1} {}
  int64_t words[2];
};

struct File : Object {
  File(std::FILE* f, std::wstring n, std::wstring m)
      : Object(Type::File), stream(f), name(std::move(n)), mode(std::move(m)) {}
  ~File() {
    if (stream) std::fclose(stream);
  }
  std::FILE* stream;  // null once closed
  std::wstring name;
  std::wstring mode;
};

// A kind of value that the built-ins of one file define for themselves, such as the error
// object of vl-catch-all-apply. It names itself for the printer and for type.
struct OpaqueObject : Object {
  OpaqueObject() : Object(Type::Opaque) {}
  virtual ~OpaqueObject() = default;
  virtual std::wstring printed() const = 0;    // as princ and prin1 write it
  virtual const wchar_t* typeName() const = 0;  // the symbol type returns
};

// Constructors of heap values.
Value makeString(std::wstring text);
inline Value cons(Value car, Value cdr) { return Value::object(new Cons(std::move(car), std::move(cdr))); }
Value makeEname(int64_t w0, int64_t w1);
Value makePickset(int64_t w0, int64_t w1);

// List access that a caller has already type-checked.
inline const Value& car(const Value& v) { return v.as<Cons>()->car; }
inline const Value& cdr(const Value& v) { return v.as<Cons>()->cdr; }

// Builds a proper list front to back without reversing. Adding is inline: the reader and the
// list built-ins add every element through it.
class ListBuilder {
 public:
  void add(Value v);
  // Adds an element, nil until the caller fills in the place it gives.
  Value& addInPlace();
  // Makes the list improper: (a b . tail).
  void setTail(Value tail);
  Value take() {
    last_ = nullptr;
    return std::move(head_);
  }
  bool empty() const { return head_.isNil(); }

 private:
  Value head_;
  Cons* last_ = nullptr;
};

inline Value& ListBuilder::addInPlace() {
  auto* cell = new Cons(Value(), Value());
  (last_ ? last_->cdr : head_) = Value::object(cell);
  last_ = cell;
  return cell->car;
}

inline void ListBuilder::add(Value v) {
  auto* cell = new Cons(std::move(v), Value());
  if (last_)
    last_->cdr = Value::object(cell);
  else
    head_ = Value::object(cell);
  last_ = cell;
}

}  // namespace zyn::lisp

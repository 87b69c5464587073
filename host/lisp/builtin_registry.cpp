// The table of built-ins and globals that registrars fill before any interpreter exists.
#include "lisp/builtin_registry.h"

#include "lisp/symbols.h"

namespace zyn::lisp {

std::deque<Builtin>& builtinRegistry() {
  static std::deque<Builtin> registry;  // a deque: entries keep their addresses as it grows
  return registry;
}

std::vector<GlobalDefinition>& globalRegistry() {
  static std::vector<GlobalDefinition> registry;
  return registry;
}

BuiltinRegistrar::BuiltinRegistrar(const wchar_t* name, BuiltinFn fn) {
  builtinRegistry().push_back(Builtin{upperName(name), fn, nullptr});
}

BuiltinRegistrar::BuiltinRegistrar(const wchar_t* name, SpecialFn special) {
  builtinRegistry().push_back(Builtin{upperName(name), nullptr, special});
}

GlobalRegistrar::GlobalRegistrar(const wchar_t* name, Value (*make)(Interp& interp)) {
  globalRegistry().push_back({name, make});
}

}  // namespace zyn::lisp

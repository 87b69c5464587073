// The table of built-ins and globals that registrars fill before any interpreter exists.
#include "lisp/builtin_registry.h"

#include "lisp/symbols.h"

namespace zyn::lisp {

std::vector<const Builtin*>& builtinRegistry() {
  static std::vector<const Builtin*> registry;
  return registry;
}

std::vector<GlobalDefinition>& globalRegistry() {
  static std::vector<GlobalDefinition> registry;
  return registry;
}

BuiltinRegistrar::BuiltinRegistrar(const wchar_t* name, BuiltinFn fn) {
  // Registrars live as long as the library, and so do the entries they make.
  auto* b = new Builtin{upperName(name), fn, nullptr};
  builtinRegistry().push_back(b);
}

BuiltinRegistrar::BuiltinRegistrar(const wchar_t* name, SpecialFn special) {
  auto* b = new Builtin{upperName(name), nullptr, special};
  builtinRegistry().push_back(b);
}

GlobalRegistrar::GlobalRegistrar(const wchar_t* name, Value (*make)(Interp& interp)) {
  globalRegistry().push_back({name, make});
}

}  // namespace zyn::lisp

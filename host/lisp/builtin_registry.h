// The registered built-ins and globals, as the interpreter reads them when it is built.
#pragma once

#include <deque>
#include <vector>

#include "lisp/builtin.h"

namespace zyn::lisp {

struct GlobalDefinition {
  const wchar_t* name;
  Value (*make)(Interp& interp);
};

std::deque<Builtin>& builtinRegistry();
std::vector<GlobalDefinition>& globalRegistry();

}  // namespace zyn::lisp

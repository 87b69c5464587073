// The variables the host knows, with their types, defaults and read-only flags.
#pragma once

#include <climits>
#include <vector>

#include "editor/sysvars.h"

namespace zyn {

struct VarDefinition {
  const wchar_t* name;  // lower case
  VarType type;
  bool readOnly;
  VarValue value;  // the default
  // The accepted range of a short variable, as the host refuses values outside it.
  int min = SHRT_MIN;
  int max = SHRT_MAX;
};

// Every variable of the table with its default. Variables whose values come from elsewhere
// (cdate, date, millisecs, acadprefix, dwgprefix, tempprefix, loginname, platform, vsmin,
// vsmax) carry a placeholder here; the table computes them.
std::vector<VarDefinition> variableDefinitions();

}  // namespace zyn

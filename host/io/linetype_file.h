// Linetype files (.lin): each linetype is a header line "*NAME,description" followed by its
// pattern line "A,dash,gap,...".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/group.h"

namespace zyn::io {

struct LinetypeDefinition {
  std::wstring name;
  std::wstring description;
  std::vector<double> pattern;  // dashes positive, gaps negative, dots 0
};

// Reads every simple linetype of the file (complex elements in brackets are left out of the
// pattern); text that is not UTF-8 is read in the system code page given. False with a reason
// when the file cannot be read.
bool readLinetypeFile(const std::string& path, std::string_view systemCodepage, std::vector<LinetypeDefinition>& out,
                      std::string* error);
// The table record groups of a linetype.
db::Groups linetypeGroups(const LinetypeDefinition& d);
// Comma-separated names, each trimmed.
std::vector<std::wstring> splitNames(const std::wstring& list);
// A name against a pattern with wildcards, in any case.
bool matchesName(const std::wstring& name, const std::wstring& pattern);

}  // namespace zyn::io

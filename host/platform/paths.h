// Path mapping between the module's Windows paths and this machine's paths.
#pragma once

#include <string>
#include <string_view>

namespace zyn::platform {

// A path the module gave (backslashes or slashes, X: drives, Z: for /, Linux absolute paths,
// any letter case of existing components) as a path on this machine.
std::string toHostPath(std::wstring_view modulePath);
// A path on this machine in Windows form: under a mapped drive X:\..., otherwise Z:\...
std::wstring toWindowsPath(std::string_view hostPath);

}  // namespace zyn::platform

// Deleting a file or a folder tree without ever following a symbolic link.
#pragma once

#include <string>

namespace zyn::platform {

// Removes the entry at the host path: a file or a symbolic link is unlinked (a link never leads
// the removal anywhere), a folder is emptied depth first and removed. The folders above the
// entry are taken as they are. False with errno of the first failure; what could be removed
// until then is gone.
bool removeEntryWithoutFollowing(const std::string& hostPath);

}  // namespace zyn::platform

// The other program that checks our files: ezdxf, through ezdxf_peer.py, and what it is compared
// with.
#pragma once

#include <map>
#include <string>

#include "db/database.h"

namespace zyn::iotest {

// The command that runs ezdxf_peer.py with the Python that imports ezdxf; its verb and files
// follow. Empty Python (none found): see ZYN_EZDXF_PYTHON.
std::string ezdxfPeer();

// The entities of each layout by the layout's name, as entget's group 410 gives it.
std::map<std::wstring, int> countsByLayout(const db::Database& d);

}  // namespace zyn::iotest

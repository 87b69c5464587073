// The module's command group KxR14ccc with its one command, Hello.
#pragma once

namespace zyn::frame {

void addCommandGroup();
void removeCommandGroup();

}  // namespace zyn::frame

// The command continuation that feeds a chain of points to a running host command, one point
// per step, and ends the command with an empty input after the last one.
#pragma once

#include "adsdef.h"

namespace zyn::common {

// The acedCommandC callback. Its data is the current node of a chain of RT3DPOINT nodes, which
// it owns: every node is released once it has been sent, or when the command is cancelled.
int feedPointsCallback(void* currentNode);

// Starts the command with its first point node as the callback's data:
// acedCommandC(feedPointsCallback, points, RTSTR, command, RTNONE). The chain belongs to the
// callback from then on, also when the host refuses the command: the host then calls it as
// cancelled, and it releases the chain.
int startPointFedCommand(const ACHAR* command, resbuf* points);

}  // namespace zyn::common

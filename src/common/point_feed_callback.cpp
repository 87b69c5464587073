// Feeding a chain of points to a host command through the acedCommandC continuation.
#include "common/point_feed_callback.h"

#include "acedcmd.h"
#include "acutads.h"

namespace zyn::common {

int feedPointsCallback(void* currentNode) {
  if (currentNode == nullptr) return 0;
  resbuf* current = static_cast<resbuf*>(currentNode);
  if (acedCmdCWasCancelled()) {
    acutRelRb(current);
    return 0;
  }
  resbuf* rest = current->rbnext;
  current->rbnext = nullptr;
  if (rest != nullptr)
    acedCommandC(feedPointsCallback, rest, RT3DPOINT, current->resval.rpoint, RTNONE);
  else
    acedCommandC(feedPointsCallback, nullptr, RT3DPOINT, current->resval.rpoint, RTSTR, L"", RTNONE);
  acutRelRb(current);
  // The rest of the chain now waits with the host; a cancel must still reach it to let it go.
  acedCallBackOnCancel();
  return 0;
}

int startPointFedCommand(const ACHAR* command, resbuf* points) {
  const int status = acedCommandC(feedPointsCallback, points, RTSTR, command, RTNONE);
  // From here the chain is the callback's: asking to hear of a cancel lets it release the chain
  // whatever becomes of the command.
  acedCallBackOnCancel();
  return status;
}

}  // namespace zyn::common

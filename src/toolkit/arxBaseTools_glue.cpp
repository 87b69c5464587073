// The toolkit's host glue: command strings for the host, the string-list merge and the two
// fixed-result entries.
#include <cwchar>
#include <string>

#include "acdocman.h"
#include "acedwin.h"
#include "arxBaseTools.h"
#include "windows.h"

void KxPostCommand(const wchar_t* cmd) {
  AcApDocManager* manager = acDocManagerPtr();
  if (manager == nullptr || cmd == nullptr) return;
  AcApDocument* document = manager->curDocument();
  if (document == nullptr) return;
  manager->sendStringToExecute(document, cmd, true, false, true);
}

void KxSendCmdToAcad(const wchar_t* cmd) {
  if (cmd == nullptr) return;
  std::wstring copy(cmd);
  COPYDATASTRUCT cmdMsg;
  cmdMsg.dwData = 1;
  // The size of the data is in bytes: the characters and their terminator.
  cmdMsg.cbData = static_cast<DWORD>((copy.size() + 1) * sizeof(wchar_t));
  cmdMsg.lpData = copy.data();
  SendMessageW(adsw_acadMainWnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cmdMsg));
}

bool SupplyStringList(CStringList& dst, CStringList& src) {
  for (POSITION p = src.GetHeadPosition(); p != nullptr;) {
    const CString& text = src.GetNext(p);
    if (dst.Find(text.GetString()) == nullptr) dst.AddTail(text);
  }
  return true;
}

bool CheckString(const char*) { return true; }

void _KxDAlert(const wchar_t*, ...) {}

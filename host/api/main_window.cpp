// The host's main window: it takes command lines as copy-data messages.
#include "acedwin.h"
#include "api/document_manager.h"
#include "api/host.h"

namespace {

// The main window stands for the host itself.
HWND windowOf(zyn::Host& host) { return reinterpret_cast<HWND>(&host); }

constexpr ULONG_PTR kCommandLine = 1;

}  // namespace

HWND adsw_acadMainWnd() {
  zyn::Host* host = zyn::Host::current();
  return host ? windowOf(*host) : nullptr;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM, LPARAM lParam) {
  zyn::Host* host = zyn::Host::current();
  if (!host || window != windowOf(*host) || message != WM_COPYDATA || lParam == 0) return 0;
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (data->dwData != kCommandLine || !data->lpData) return 0;
  // The size counts characters with the terminator; the text ends at the first NUL within it.
  const auto* chars = static_cast<const wchar_t*>(data->lpData);
  std::wstring text;
  for (DWORD i = 0; i < data->cbData && chars[i] != L'\0'; ++i) text.push_back(chars[i]);
  host->documents().queue(std::move(text));
  return TRUE;
}

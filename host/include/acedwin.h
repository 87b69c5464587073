// The host's main window, as the window system knows it.
#pragma once

#include "windows.h"

// The main window of the running host; null when no host runs.
HWND adsw_acadMainWnd();

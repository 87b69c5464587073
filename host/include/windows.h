// The few pieces of the window system that the toolkit uses: sending a copy-data message to
// the host's main window, which runs the string it carries as typed input.
#pragma once

#include <cstdint>

typedef struct HWND__* HWND;
typedef unsigned int UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef unsigned long DWORD;
typedef uintptr_t ULONG_PTR;
typedef void* PVOID;
typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define WM_COPYDATA 0x004A

typedef struct tagCOPYDATASTRUCT {
  ULONG_PTR dwData;  // what the data is: 1 is a command line for the host
  DWORD cbData;      // its size
  PVOID lpData;
} COPYDATASTRUCT, *PCOPYDATASTRUCT;

// Delivers the message to the window and returns its answer once it has been handled. The
// host's main window takes WM_COPYDATA with dwData 1 and lpData a wide string of at most cbData
// characters (its end included): the string is queued as typed input, as sendStringToExecute
// queues it, and the answer is TRUE. Any other message, or another window, gets 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageW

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

// A device context: the window system's handle on a surface that is drawn on.
typedef struct HDC__* HDC;

// Drawing on a device context, in its integer coordinates (y downwards). The rectangle of Arc
// and Ellipse may be given with its corners in any order. Arc runs counter-clockwise from the
// radial through (x3, y3) to the radial through (x4, y4); the two radials the same draw the
// whole ellipse. FALSE for a null handle.
BOOL MoveToEx(HDC dc, int x, int y, struct tagPOINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Arc(HDC dc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// A device context in memory that keeps what is drawn on it (the other is not looked at), and
// its end.
HDC CreateCompatibleDC(HDC other);
BOOL DeleteDC(HDC dc);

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

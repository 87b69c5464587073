// The application framework's device context, CDC, as the toolkit draws on it, and the window
// system's drawing calls on a device-context handle (windows.h). Device coordinates are
// integers, x to the right and y downwards.
#pragma once

#include "windows.h"

typedef struct tagPOINT {
  long x;
  long y;
} POINT;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int xx, int yy) : POINT{xx, yy} {}
};

class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  // Deletes a device context this object made.
  virtual ~CDC();

  // A device context in memory that keeps what is drawn on it; pDC is not looked at.
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();

  // The current position moves to (x, y); the position before is returned.
  CPoint MoveTo(int x, int y);
  // A line from the current position to (x, y), which becomes the current position.
  BOOL LineTo(int x, int y);
  // The arc of the ellipse in the rectangle, counter-clockwise from the radial through
  // (x3, y3) to the radial through (x4, y4), as Arc of the window system.
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // The ellipse in the rectangle, as Ellipse of the window system.
  BOOL Ellipse(int x1, int y1, int x2, int y2);

  HDC m_hDC = nullptr;        // the output handle
  HDC m_hAttribDC = nullptr;  // the handle attributes are read from (the same here)
};

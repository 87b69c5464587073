// Device contexts in memory that record what is drawn on them, and CDC over them.
#include "platform/device_context.h"

#include "afxwin.h"

struct HDC__ {
  long x = 0, y = 0;  // the current position
  std::vector<zyn::platform::DrawnShape> shapes;
};

namespace zyn::platform {

const std::vector<DrawnShape>& drawnShapes(HDC dc) {
  static const std::vector<DrawnShape> none;
  return dc ? dc->shapes : none;
}

}  // namespace zyn::platform

using zyn::platform::DrawnShape;

HDC CreateCompatibleDC(HDC) { return new HDC__; }

BOOL DeleteDC(HDC dc) {
  if (!dc) return FALSE;
  delete dc;
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  if (!dc) return FALSE;
  if (previous) *previous = POINT{dc->x, dc->y};
  dc->x = x;
  dc->y = y;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  if (!dc) return FALSE;
  DrawnShape line;
  line.kind = DrawnShape::Kind::Line;
  line.x1 = int(dc->x), line.y1 = int(dc->y), line.x2 = x, line.y2 = y;
  dc->shapes.push_back(line);
  dc->x = x;
  dc->y = y;
  return TRUE;
}

BOOL Arc(HDC dc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (!dc) return FALSE;
  dc->shapes.push_back(DrawnShape{DrawnShape::Kind::Arc, x1, y1, x2, y2, x3, y3, x4, y4});
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (!dc) return FALSE;
  dc->shapes.push_back(DrawnShape{DrawnShape::Kind::Ellipse, left, top, right, bottom, 0, 0, 0, 0});
  return TRUE;
}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC*) {
  if (m_hDC) return FALSE;
  m_hDC = m_hAttribDC = ::CreateCompatibleDC(nullptr);
  return TRUE;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  ::DeleteDC(m_hDC);
  m_hDC = m_hAttribDC = nullptr;
  return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT before{0, 0};
  MoveToEx(m_hDC, x, y, &before);
  return CPoint(int(before.x), int(before.y));
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }

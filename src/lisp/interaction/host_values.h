// Small accessors of the host that the interaction functions share: system variables,
// coordinate conversion between the world (0), the UCS (1) and the display (2), and the pick
// window around a point.
#pragma once

#include "adsdef.h"

namespace zyn::interaction {

enum CoordinateSystem : short { kWorld = 0, kUcs = 1, kDisplay = 2 };

// A variable as a 16-bit integer (RTSHORT), a real (RTREAL or RTSHORT) or a point; the fallback
// when the host does not give that type.
int shortVariable(const ACHAR* name, int fallback = 0);
double realVariable(const ACHAR* name, double fallback = 0.0);
bool pointVariable(const ACHAR* name, ads_point value);
void setShortVariable(const ACHAR* name, int value);
void setPointVariable(const ACHAR* name, const ads_point value, short type = RT3DPOINT);

// A system variable saved on construction and set back on destruction (every way out).
class SavedShortVariable {
 public:
  explicit SavedShortVariable(const ACHAR* name);
  ~SavedShortVariable();
  SavedShortVariable(const SavedShortVariable&) = delete;
  SavedShortVariable& operator=(const SavedShortVariable&) = delete;

 private:
  const ACHAR* name_;
  int saved_;
  bool known_;
};

// acedTrans between two numbered systems; the point is copied unchanged when it fails.
void convert(const ads_point in, CoordinateSystem from, CoordinateSystem to, bool displacement, ads_point out);

// Pixels in drawing units: pixels x viewsize / the height of screensize.
double pixelsToUnits(double pixels);

// The square window of half-size h around p in the display system, seen in the UCS: the
// displacement (h, h, 0) converted from the display to the UCS, p minus and plus it in X and Y,
// both corners with p's Z.
void pickWindow(const ads_point p, double halfSize, ads_point first, ads_point second);

inline void copyPoint(const ads_point from, ads_point to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

}  // namespace zyn::interaction

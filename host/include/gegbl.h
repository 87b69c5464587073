// The geometry library's tolerances and its global context.
#pragma once

// Two tolerances: equalPoint for the distance at which two points are the same, equalVector
// for the difference at which two directions are the same.
class AcGeTol {
 public:
  AcGeTol() = default;
  double equalPoint() const { return equalPoint_; }
  double equalVector() const { return equalVector_; }
  void setEqualPoint(double value) { equalPoint_ = value; }
  void setEqualVector(double value) { equalVector_ = value; }

 private:
  double equalPoint_ = 1e-10;
  double equalVector_ = 1e-12;
};

struct AcGeContext {
  // The tolerance the geometry classes use when none is given.
  static const AcGeTol gTol;
};

// A drawing colour: a colour index, BYLAYER (256) or BYBLOCK (0).
#pragma once

#include "acdb.h"
#include "rxdefs.h"

class AcCmColor {
 public:
  AcCmColor() = default;
  Adesk::UInt16 colorIndex() const { return index_; }
  // eInvalidInput for an index above 256.
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
  bool isByLayer() const { return index_ == 256; }
  bool isByBlock() const { return index_ == 0; }
  Acad::ErrorStatus setByLayer() { return setColorIndex(256); }
  Acad::ErrorStatus setByBlock() { return setColorIndex(0); }
  bool operator==(const AcCmColor& other) const { return index_ == other.index_; }
  bool operator!=(const AcCmColor& other) const { return index_ != other.index_; }

 private:
  Adesk::UInt16 index_ = 256;
};

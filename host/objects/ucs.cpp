// Points and directions between the current UCS and the WCS, through the editor's acedTrans.
#include "acedtrans.h"
#include "dbxutil.h"

namespace {

bool convert(const ads_point p, ads_point q, bool vec, short from, short to) {
  resbuf fromRb{}, toRb{};
  fromRb.restype = RTSHORT;
  fromRb.resval.rint = from;
  toRb.restype = RTSHORT;
  toRb.resval.rint = to;
  return acedTrans(p, &fromRb, &toRb, vec ? 1 : 0, q) == RTNORM;
}

}  // namespace

bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec) { return convert(p, q, vec, 1, 0); }
bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec) { return convert(p, q, vec, 0, 1); }

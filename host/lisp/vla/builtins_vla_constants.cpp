// The object model's enumeration constants that programs pass to properties and methods:
// colours, colour methods, extend options, attachment points, hatch pattern and polyline types.
#include "lisp/builtin.h"

namespace zyn::lisp::vla {

namespace {

template <int N>
Value constant(Interp&) {
  return Value::integer(N);
}

}  // namespace

// AcColor
ZYN_LISP_GLOBAL(L"acByBlock", constant<0>);
ZYN_LISP_GLOBAL(L"acRed", constant<1>);
ZYN_LISP_GLOBAL(L"acYellow", constant<2>);
ZYN_LISP_GLOBAL(L"acGreen", constant<3>);
ZYN_LISP_GLOBAL(L"acCyan", constant<4>);
ZYN_LISP_GLOBAL(L"acBlue", constant<5>);
ZYN_LISP_GLOBAL(L"acMagenta", constant<6>);
ZYN_LISP_GLOBAL(L"acWhite", constant<7>);
ZYN_LISP_GLOBAL(L"acByLayer", constant<256>);
// AcColorMethod
ZYN_LISP_GLOBAL(L"acColorMethodByLayer", constant<192>);
ZYN_LISP_GLOBAL(L"acColorMethodByBlock", constant<193>);
ZYN_LISP_GLOBAL(L"acColorMethodByRGB", constant<194>);
ZYN_LISP_GLOBAL(L"acColorMethodByACI", constant<195>);
ZYN_LISP_GLOBAL(L"acColorMethodForeground", constant<197>);
// AcExtendOption
ZYN_LISP_GLOBAL(L"acExtendNone", constant<0>);
ZYN_LISP_GLOBAL(L"acExtendThisEntity", constant<1>);
ZYN_LISP_GLOBAL(L"acExtendOtherEntity", constant<2>);
ZYN_LISP_GLOBAL(L"acExtendBoth", constant<3>);
// AcAttachmentPoint
ZYN_LISP_GLOBAL(L"acAttachmentPointTopLeft", constant<1>);
ZYN_LISP_GLOBAL(L"acAttachmentPointTopCenter", constant<2>);
ZYN_LISP_GLOBAL(L"acAttachmentPointTopRight", constant<3>);
ZYN_LISP_GLOBAL(L"acAttachmentPointMiddleLeft", constant<4>);
ZYN_LISP_GLOBAL(L"acAttachmentPointMiddleCenter", constant<5>);
ZYN_LISP_GLOBAL(L"acAttachmentPointMiddleRight", constant<6>);
ZYN_LISP_GLOBAL(L"acAttachmentPointBottomLeft", constant<7>);
ZYN_LISP_GLOBAL(L"acAttachmentPointBottomCenter", constant<8>);
ZYN_LISP_GLOBAL(L"acAttachmentPointBottomRight", constant<9>);
// AcPatternType
ZYN_LISP_GLOBAL(L"acHatchPatternTypeUserDefined", constant<0>);
ZYN_LISP_GLOBAL(L"acHatchPatternTypePreDefined", constant<1>);
ZYN_LISP_GLOBAL(L"acHatchPatternTypeCustomDefined", constant<2>);
// AcPolylineType
ZYN_LISP_GLOBAL(L"acSimplePoly", constant<0>);
ZYN_LISP_GLOBAL(L"acFitCurvePoly", constant<1>);
ZYN_LISP_GLOBAL(L"acQuadSplinePoly", constant<2>);
ZYN_LISP_GLOBAL(L"acCubicSplinePoly", constant<3>);

}  // namespace zyn::lisp::vla

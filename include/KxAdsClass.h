// The toolkit's result-buffer helpers: system variables read straight into a caller's variable.
#pragma once

#include "adsdef.h"
#include "afxstr.h"
#include "zyn3_export.h"

// Each reads the system variable through acedGetVar and returns the host's status. The value is
// stored only on RTNORM and when the variable has the value's type; otherwise it is left as it
// was.
ZYN3_EXPORT int KxGetVar(const wchar_t* name, int& value);      // a 16-bit variable, sign-extended
ZYN3_EXPORT int KxGetVar(const wchar_t* name, double& value);   // a real
ZYN3_EXPORT int KxGetVar(const wchar_t* name, ads_point value); // a point (a 2D point gets z 0)
// The text is copied into the caller's buffer, which must be large enough for it.
ZYN3_EXPORT int KxGetVar(const wchar_t* name, wchar_t* value);
ZYN3_EXPORT int KxGetVar(const wchar_t* name, CString& value);

// The name of a database status as a person reads it ("eOk", "eWasOpenForWrite").
#pragma once

#include "adsdef.h"
#include "rxdefs.h"

// The status's name; "eUnknownErrorStatus" for a value the host does not define.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);

// The text style that the dimension setup saves before it changes TEXTSTYLE, kept for the
// module's lifetime so that resfnt (and the setup itself) can put it back.
#pragma once

#include "adsdef.h"

namespace zyn::fonts {

// The one saved value: restype RTNONE until the dimension setup first fills it. A string value
// is owned here (released with acdbFree when it is replaced).
resbuf& savedTextStyle();

// Reads TEXTSTYLE into the saved value, releasing the string held before.
void saveTextStyle();
// Writes the saved value back to TEXTSTYLE when it holds a string; does nothing otherwise.
void restoreSavedTextStyle();

}  // namespace zyn::fonts

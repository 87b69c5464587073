// Converting the text of the slide functions for the narrow formats.
#pragma once

#include <string>

#include "adsdef.h"

namespace zyn::slides {

// Text of the system code page, as file names and slide names are kept.
std::string narrowText(const ACHAR* text);
std::wstring wideText(const std::string& text);

// Only a to z change, as the system's own upper-casing of names does; a double-byte character
// is left alone because its bytes are never touched (the text is upper-cased while wide).
std::wstring upperCased(const ACHAR* text);

}  // namespace zyn::slides

// Reading the arguments of the slide functions and converting their text for the narrow formats.
#pragma once

#include <string>

#include "adsdef.h"

// The wide text of an RTSTR node, or null when the node is missing or of another type.
const ACHAR* slideStringArgument(const resbuf* node);

// Text of the system code page, as file names and slide names are kept.
std::string narrowText(const ACHAR* text);
std::wstring wideText(const std::string& text);

// Only a to z change, as the system's own upper-casing of names does; a double-byte character
// is left alone because its bytes are never touched (the text is upper-cased while wide).
std::wstring upperCased(const ACHAR* text);

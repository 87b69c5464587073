// Layer keys of the layer definitions file translated into the drawing's layer names.
#pragma once

#include "zyn3_export.h"

// Translates a layer expression (layer keys of two characters, with plain characters between
// them copied as they are) into layer names. The wall key gives, by mode: 0 every wall layer
// as a comma-separated list, 1 the wall layer picked by the wall index, any other value the
// wall key's own layer.
//
// Returns a buffer of the module that holds the whole translation, however long, and stays
// valid until the next call. When colour is not null, *colour is set to the colour text of the
// definitions ("7" when no key gives one); that text stays valid until the definitions are
// loaded again.
ZYN3_EXPORT wchar_t* glayer1(wchar_t* name, wchar_t** colour, char mode);

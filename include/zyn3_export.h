// The one mark of what the module exports: its entry points and the toolkit declared in this
// folder. The module is built with hidden visibility, so everything unmarked stays inside it.
#pragma once

#define ZYN3_EXPORT __attribute__((visibility("default")))

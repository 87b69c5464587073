// The frame's own greeting: the LISP function Hello and the command Hello.
#pragma once

#include "adsdef.h"

namespace zyn::frame {

// Prints "\nHello!" and gives no value; its arguments are not read.
int lsp_Hello(resbuf* args);

// The command Hello of the group KxR14ccc: greets with the add-on's root folder.
void helloCommand();

}  // namespace zyn::frame

// LISP functions of interactive input: picking, point input and snapping, dragging, the view.
#pragma once

#include "adsdef.h"

namespace zyn::interaction {

// Picking with confirmation.
int lsp_gete(resbuf* args);

// Point input and snapping.
int lsp_getinters(resbuf* args);
int lsp_getspt(resbuf* args);

// Dragging.
int lsp_drag(resbuf* args);
int lsp_dragm(resbuf* args);
int lsp_drags(resbuf* args);
int lsp_dragr(resbuf* args);

// View control and the commands c:acbird and c:dpan.
int lsp_pouts(resbuf* args);
int lsp_zoome(resbuf* args);
int lsp_zoomw(resbuf* args);
int lsp_c_acbird(resbuf* args);
int lsp_c_dpan(resbuf* args);
int lsp_line1(resbuf* args);
int lsp_toallextend(resbuf* args);

}  // namespace zyn::interaction

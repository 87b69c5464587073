// LISP functions of plane geometry: intersections, arcs and bulges, image-tile lines, hatch lines.
#pragma once

#include "adsdef.h"

namespace zyn::geometry {

// Intersections and constructions on lines, circles and arcs.
int lsp_arcp0(resbuf* args);
int lsp_axa(resbuf* args);
int lsp_lxa(resbuf* args);
int lsp_lxa1(resbuf* args);
int lsp_interst(resbuf* args);

// Points, angles, arcs and bulges; lines for image tiles.
int lsp_atop(resbuf* args);
int lsp_ptoa(resbuf* args);
int lsp_dvarc(resbuf* args);
int lsp_midp(resbuf* args);
int lsp_p_l(resbuf* args);
int lsp_parea(resbuf* args);
int lsp_transws(resbuf* args);
int lsp_cline_cir(resbuf* args);

// Hatch-pattern lines.
int lsp_mkpata(resbuf* args);
int lsp_mkpatb(resbuf* args);

}  // namespace zyn::geometry

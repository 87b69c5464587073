// LISP functions on selection-set slots, entity data, extended data, layers and the environment.
#pragma once

#include "adsdef.h"

namespace zyn::entities {

// Selection-set slots and entity walking.
int lsp_getent(resbuf* args);
int lsp_getss(resbuf* args);
int lsp_namess(resbuf* args);
int lsp_nextent(resbuf* args);
int lsp_pickss(resbuf* args);
int lsp_takeout(resbuf* args);
int lsp_eragrp(resbuf* args);

// Entity data of the current entity. soclw0 also answers to the name soclw.
int lsp_modent(resbuf* args);
int lsp_socas(resbuf* args);
int lsp_soclw0(resbuf* args);

// Extended data.
int lsp_xdin(resbuf* args);
int lsp_xdin1(resbuf* args);
int lsp_xdin2(resbuf* args);
int lsp_xdin3(resbuf* args);
int lsp_xdout(resbuf* args);

// Layers and the layer definitions file.
int lsp_kx_setlay(resbuf* args);
int lsp_gcolor(resbuf* args);
int lsp_getlyr(resbuf* args);
int lsp_glayer(resbuf* args);
int lsp_reslyr(resbuf* args);
int lsp_savlyr(resbuf* args);
int lsp_setwall(resbuf* args);

// The drawing environment of a command.
int lsp_begin(resbuf* args);
int lsp_end(resbuf* args);
int lsp_ucsoff(resbuf* args);
int lsp_ucson(resbuf* args);

}  // namespace zyn::entities

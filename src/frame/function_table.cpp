// The function table in code order. The codes are part of the module's interface: LISP
// programs are bound to them for every drawing, so a record is never moved or removed.
#include "frame/function_table.h"

#include "frame/frame_functions.h"
#include "lisp/dimensions/dimensions_functions.h"
#include "lisp/entities/entities_functions.h"
#include "lisp/files/files_functions.h"
#include "lisp/fonts/fonts_functions.h"
#include "lisp/geometry/geometry_functions.h"
#include "lisp/interaction/interaction_functions.h"
#include "lisp/slides/slides_functions.h"
#include "lisp/values/values_functions.h"

const LispFunction kLispFunctions[kLispFunctionCount] = {
    {L"Hello", lsp_Hello},                  // 0
    {L"kx_substr", lsp_kx_substr},          // 1
    {L"kx_strlen", lsp_kx_strlen},          // 2
    {L"kx_setlay", lsp_kx_setlay},          // 3
    {L"arcp0", lsp_arcp0},                  // 4
    {L"atop", lsp_atop},                    // 5
    {L"axa", lsp_axa},                      // 6
    {L"begin", lsp_begin},                  // 7
    {L"cline_cir", lsp_cline_cir},          // 8
    {L"drag", lsp_drag},                    // 9
    {L"dvarc", lsp_dvarc},                  // 10
    {L"end", lsp_end},                      // 11
    {L"gcolor", lsp_gcolor},                // 12
    {L"gete", lsp_gete},                    // 13
    {L"getent", lsp_getent},                // 14
    {L"getlyr", lsp_getlyr},                // 15
    {L"getinters", lsp_getinters},          // 16
    {L"getspt", lsp_getspt},                // 17
    {L"getss", lsp_getss},                  // 18
    {L"getzyn", lsp_getzyn},                // 19
    {L"glayer", lsp_glayer},                // 20
    {L"lxa", lsp_lxa},                      // 21
    {L"lxa1", lsp_lxa1},                    // 22
    {L"midp", lsp_midp},                    // 23
    {L"modent", lsp_modent},                // 24
    {L"namess", lsp_namess},                // 25
    {L"nextent", lsp_nextent},              // 26
    {L"p_l", lsp_p_l},                      // 27
    {L"pickss", lsp_pickss},                // 28
    {L"pouts", lsp_pouts},                  // 29
    {L"ptoa", lsp_ptoa},                    // 30
    {L"resfnt", lsp_resfnt},                // 31
    {L"schdim", lsp_schdim},                // 32
    {L"schdim1", lsp_schdim1},              // 33
    {L"socas", lsp_socas},                  // 34
    {L"soclw0", lsp_soclw0},                // 35
    {L"sortd", lsp_sortd},                  // 36
    {L"sortd1", lsp_sortd1},                // 37
    {L"takeout", lsp_takeout},              // 38
    {L"transws", lsp_transws},              // 39
    {L"ucsoff", lsp_ucsoff},                // 40
    {L"ucson", lsp_ucson},                  // 41
    {L"zoome", lsp_zoome},                  // 42
    {L"zoomw", lsp_zoomw},                  // 43
    {L"c:acbird", lsp_c_acbird},            // 44
    {L"blmerge", lsp_blmerge},              // 45
    {L"chdcl", lsp_chdcl},                  // 46
    {L"chshx", lsp_chshx},                  // 47
    {L"chslb", lsp_chslb},                  // 48
    {L"deldir", lsp_deldir},                // 49
    {L"c:dpan", lsp_c_dpan},                // 50
    {L"dragm", lsp_dragm},                  // 51
    {L"drags", lsp_drags},                  // 52
    {L"dragr", lsp_dragr},                  // 53
    {L"eragrp", lsp_eragrp},                // 54
    {L"fcpy", lsp_fcpy},                    // 55
    {L"fdel", lsp_fdel},                    // 56
    {L"fdfiles", lsp_fdfiles},              // 57
    {L"findshx", lsp_findshx},              // 58
    {L"fren", lsp_fren},                    // 59
    {L"getcd", lsp_getcd},                  // 60
    {L"getenvl", lsp_getenvl},              // 61
    {L"getpfxl", lsp_getpfxl},              // 62
    {L"getword1", lsp_getword1},            // 63
    {L"interst", lsp_interst},              // 64
    {L"line1", lsp_line1},                  // 65
    {L"mkdir", lsp_mkdir},                  // 66
    {L"mkpata", lsp_mkpata},                // 67
    {L"mkpatb", lsp_mkpatb},                // 68
    {L"mkstr1", lsp_mkstr1},                // 69
    {L"mkstr2", lsp_mkstr2},                // 70
    {L"parea", lsp_parea},                  // 71
    {L"c:readme", lsp_c_readme},            // 72
    {L"rdshx", lsp_rdshx},                  // 73
    {L"rdsld", lsp_rdsld},                  // 74
    {L"reslyr", lsp_reslyr},                // 75
    {L"rndname", lsp_rndname},              // 76
    {L"rtow", lsp_rtow},                    // 77
    {L"rxsld", lsp_rxsld},                  // 78
    {L"savlyr", lsp_savlyr},                // 79
    {L"schdcl", lsp_schdcl},                // 80
    {L"setwall", lsp_setwall},              // 81
    {L"slb_slb", lsp_slb_slb},              // 82
    {L"slb_sld", lsp_slb_sld},              // 83
    {L"sldna", lsp_sldna},                  // 84
    {L"sldnat", lsp_sldnat},                // 85
    {L"sndtin", lsp_sndtin},                // 86
    {L"sndtout", lsp_sndtout},              // 87
    {L"sort", lsp_sort},                    // 88
    {L"sort1", lsp_sort1},                  // 89
    {L"splpath", lsp_splpath},              // 90
    {L"wtor", lsp_wtor},                    // 91
    {L"xdin", lsp_xdin},                    // 92
    {L"xdin1", lsp_xdin1},                  // 93
    {L"xdin2", lsp_xdin2},                  // 94
    {L"xdin3", lsp_xdin3},                  // 95
    {L"xdout", lsp_xdout},                  // 96
    {L"soclw", lsp_soclw0},                 // 97
    {L"toallextend", lsp_toallextend},      // 98
    {L"KxAddPathTail", lsp_KxAddPathTail},  // 99
    {L"ttfont", lsp_ttfont},                // 100
    {L"KxWcMatch", lsp_KxWcMatch},          // 101
};

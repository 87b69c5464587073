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

namespace zyn::frame {

const LispFunction kLispFunctions[kLispFunctionCount] = {
    {L"Hello", lsp_Hello},                        // 0
    {L"kx_substr", values::lsp_kx_substr},        // 1
    {L"kx_strlen", values::lsp_kx_strlen},        // 2
    {L"kx_setlay", entities::lsp_kx_setlay},      // 3
    {L"arcp0", geometry::lsp_arcp0},              // 4
    {L"atop", geometry::lsp_atop},                // 5
    {L"axa", geometry::lsp_axa},                  // 6
    {L"begin", entities::lsp_begin},              // 7
    {L"cline_cir", geometry::lsp_cline_cir},      // 8
    {L"drag", interaction::lsp_drag},             // 9
    {L"dvarc", geometry::lsp_dvarc},              // 10
    {L"end", entities::lsp_end},                  // 11
    {L"gcolor", entities::lsp_gcolor},            // 12
    {L"gete", interaction::lsp_gete},             // 13
    {L"getent", entities::lsp_getent},            // 14
    {L"getlyr", entities::lsp_getlyr},            // 15
    {L"getinters", interaction::lsp_getinters},   // 16
    {L"getspt", interaction::lsp_getspt},         // 17
    {L"getss", entities::lsp_getss},              // 18
    {L"getzyn", files::lsp_getzyn},               // 19
    {L"glayer", entities::lsp_glayer},            // 20
    {L"lxa", geometry::lsp_lxa},                  // 21
    {L"lxa1", geometry::lsp_lxa1},                // 22
    {L"midp", geometry::lsp_midp},                // 23
    {L"modent", entities::lsp_modent},            // 24
    {L"namess", entities::lsp_namess},            // 25
    {L"nextent", entities::lsp_nextent},          // 26
    {L"p_l", geometry::lsp_p_l},                  // 27
    {L"pickss", entities::lsp_pickss},            // 28
    {L"pouts", interaction::lsp_pouts},           // 29
    {L"ptoa", geometry::lsp_ptoa},                // 30
    {L"resfnt", fonts::lsp_resfnt},               // 31
    {L"schdim", dimensions::lsp_schdim},          // 32
    {L"schdim1", dimensions::lsp_schdim1},        // 33
    {L"socas", entities::lsp_socas},              // 34
    {L"soclw0", entities::lsp_soclw0},            // 35
    {L"sortd", values::lsp_sortd},                // 36
    {L"sortd1", values::lsp_sortd1},              // 37
    {L"takeout", entities::lsp_takeout},          // 38
    {L"transws", geometry::lsp_transws},          // 39
    {L"ucsoff", entities::lsp_ucsoff},            // 40
    {L"ucson", entities::lsp_ucson},              // 41
    {L"zoome", interaction::lsp_zoome},           // 42
    {L"zoomw", interaction::lsp_zoomw},           // 43
    {L"c:acbird", interaction::lsp_c_acbird},     // 44
    {L"blmerge", slides::lsp_blmerge},            // 45
    {L"chdcl", slides::lsp_chdcl},                // 46
    {L"chshx", fonts::lsp_chshx},                 // 47
    {L"chslb", slides::lsp_chslb},                // 48
    {L"deldir", files::lsp_deldir},               // 49
    {L"c:dpan", interaction::lsp_c_dpan},         // 50
    {L"dragm", interaction::lsp_dragm},           // 51
    {L"drags", interaction::lsp_drags},           // 52
    {L"dragr", interaction::lsp_dragr},           // 53
    {L"eragrp", entities::lsp_eragrp},            // 54
    {L"fcpy", files::lsp_fcpy},                   // 55
    {L"fdel", files::lsp_fdel},                   // 56
    {L"fdfiles", files::lsp_fdfiles},             // 57
    {L"findshx", fonts::lsp_findshx},             // 58
    {L"fren", files::lsp_fren},                   // 59
    {L"getcd", files::lsp_getcd},                 // 60
    {L"getenvl", files::lsp_getenvl},             // 61
    {L"getpfxl", files::lsp_getpfxl},             // 62
    {L"getword1", files::lsp_getword1},           // 63
    {L"interst", geometry::lsp_interst},          // 64
    {L"line1", interaction::lsp_line1},           // 65
    {L"mkdir", files::lsp_mkdir},                 // 66
    {L"mkpata", geometry::lsp_mkpata},            // 67
    {L"mkpatb", geometry::lsp_mkpatb},            // 68
    {L"mkstr1", values::lsp_mkstr1},              // 69
    {L"mkstr2", values::lsp_mkstr2},              // 70
    {L"parea", geometry::lsp_parea},              // 71
    {L"c:readme", files::lsp_c_readme},           // 72
    {L"rdshx", fonts::lsp_rdshx},                 // 73
    {L"rdsld", slides::lsp_rdsld},                // 74
    {L"reslyr", entities::lsp_reslyr},            // 75
    {L"rndname", values::lsp_rndname},            // 76
    {L"rtow", values::lsp_rtow},                  // 77
    {L"rxsld", slides::lsp_rxsld},                // 78
    {L"savlyr", entities::lsp_savlyr},            // 79
    {L"schdcl", slides::lsp_schdcl},              // 80
    {L"setwall", entities::lsp_setwall},          // 81
    {L"slb_slb", slides::lsp_slb_slb},            // 82
    {L"slb_sld", slides::lsp_slb_sld},            // 83
    {L"sldna", slides::lsp_sldna},                // 84
    {L"sldnat", slides::lsp_sldnat},              // 85
    {L"sndtin", files::lsp_sndtin},               // 86
    {L"sndtout", files::lsp_sndtout},             // 87
    {L"sort", values::lsp_sort},                  // 88
    {L"sort1", values::lsp_sort1},                // 89
    {L"splpath", files::lsp_splpath},             // 90
    {L"wtor", values::lsp_wtor},                  // 91
    {L"xdin", entities::lsp_xdin},                // 92
    {L"xdin1", entities::lsp_xdin1},              // 93
    {L"xdin2", entities::lsp_xdin2},              // 94
    {L"xdin3", entities::lsp_xdin3},              // 95
    {L"xdout", entities::lsp_xdout},              // 96
    {L"soclw", entities::lsp_soclw0},             // 97
    {L"toallextend", interaction::lsp_toallextend},// 98
    {L"KxAddPathTail", files::lsp_KxAddPathTail}, // 99
    {L"ttfont", fonts::lsp_ttfont},               // 100
    {L"KxWcMatch", values::lsp_KxWcMatch},        // 101
};

}  // namespace zyn::frame

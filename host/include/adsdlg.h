// The host's dialog services (DCL): loading dialog files, opening dialogs, tiles and their
// actions, image tiles. Statuses are RTNORM on success and RTERROR otherwise.
#pragma once

#include "adsdef.h"

using ads_hdlg = void*;  // an open dialog
using ads_htile = void*; // a tile of an open dialog

// What an action or the default action is told: the dialog, the tile, the tile's value, the
// client data, the reason (1 selected, 2 lost focus, 3 slider drag, 4 double-click) and, for an
// image button, the point picked.
struct ads_callback_packet {
  ads_hdlg dialog;
  ads_htile tile;
  ACHAR* value;
  void* client_data;
  int reason;
  long x, y;
};
using CLIENTFUNC = void (*)(ads_callback_packet* packet);
#define NULLCB ((CLIENTFUNC)0)

// Dialog files. The name is found along the support path, ".dcl" appended when it has no
// extension; *dcl_id is a positive id, or negative when the file cannot be loaded.
int ads_load_dialog(const ACHAR* dclfile, int* dcl_id);
int ads_unload_dialog(int dcl_id);

// Dialogs. new_dialog opens one of a loaded file (*hdlg null when it cannot); start_dialog
// runs it until done_dialog, *status being the status passed to done_dialog.
int ads_new_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg);
int ads_start_dialog(ads_hdlg hdlg, int* status);
int ads_done_dialog(ads_hdlg hdlg, int status);
int ads_term_dialog();

// Tiles by key.
int ads_action_tile(ads_hdlg hdlg, const ACHAR* key, CLIENTFUNC tilefunc);
int ads_set_tile(ads_hdlg hdlg, const ACHAR* key, const ACHAR* value);
int ads_get_tile(ads_hdlg hdlg, const ACHAR* key, ACHAR* value, int maxlen);
int ads_client_data_tile(ads_hdlg hdlg, const ACHAR* key, void* clientdata);
int ads_mode_tile(ads_hdlg hdlg, const ACHAR* key, short mode);

// List boxes and popup lists: operation 1 change, 2 append, 3 new list.
int ads_start_list(ads_hdlg hdlg, const ACHAR* key, short operation, short index);
int ads_add_list(const ACHAR* item);
int ads_end_list();

// Image tiles: the size in pixels, then drawing between start_image and end_image. Colours
// are colour numbers, or the host's logical colours (-2 the dialog's background, ...).
int ads_dimensions_tile(ads_hdlg hdlg, const ACHAR* key, short* cx, short* cy);
int ads_start_image(ads_hdlg hdlg, const ACHAR* key);
int ads_fill_image(int x1, int y1, int width, int height, int color);
int ads_vector_image(int x1, int y1, int x2, int y2, int color);
int ads_slide_image(int x1, int y1, int width, int height, const ACHAR* slnam);
int ads_end_image();

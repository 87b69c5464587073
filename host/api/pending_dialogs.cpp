// The dialog services until the host reads DCL files: every call fails the LISP call in progress
// with a message and opens nothing, so that no dialog pretends to have been shown. Delete this
// file when the host provides the dialogs.
#include "acedads.h"
#include "adsdlg.h"

namespace {

int notAvailable() {
  acdbFail(L"dialogs are not available yet");
  return RTERROR;
}

}  // namespace

int ads_load_dialog(const ACHAR*, int* dcl_id) {
  if (dcl_id) *dcl_id = -1;
  return notAvailable();
}
int ads_unload_dialog(int) { return notAvailable(); }
int ads_new_dialog(const ACHAR*, int, CLIENTFUNC, ads_hdlg* hdlg) {
  if (hdlg) *hdlg = nullptr;
  return notAvailable();
}
int ads_start_dialog(ads_hdlg, int* status) {
  if (status) *status = 0;
  return notAvailable();
}
int ads_done_dialog(ads_hdlg, int) { return notAvailable(); }
int ads_term_dialog() { return notAvailable(); }
int ads_action_tile(ads_hdlg, const ACHAR*, CLIENTFUNC) { return notAvailable(); }
int ads_set_tile(ads_hdlg, const ACHAR*, const ACHAR*) { return notAvailable(); }
int ads_get_tile(ads_hdlg, const ACHAR*, ACHAR* value, int maxlen) {
  if (value && maxlen > 0) value[0] = L'\0';
  return notAvailable();
}
int ads_client_data_tile(ads_hdlg, const ACHAR*, void*) { return notAvailable(); }
int ads_mode_tile(ads_hdlg, const ACHAR*, short) { return notAvailable(); }
int ads_start_list(ads_hdlg, const ACHAR*, short, short) { return notAvailable(); }
int ads_add_list(const ACHAR*) { return notAvailable(); }
int ads_end_list() { return notAvailable(); }
int ads_dimensions_tile(ads_hdlg, const ACHAR*, short* cx, short* cy) {
  if (cx) *cx = 0;
  if (cy) *cy = 0;
  return notAvailable();
}
int ads_start_image(ads_hdlg, const ACHAR*) { return notAvailable(); }
int ads_fill_image(int, int, int, int, int) { return notAvailable(); }
int ads_vector_image(int, int, int, int, int) { return notAvailable(); }
int ads_slide_image(int, int, int, int, const ACHAR*) { return notAvailable(); }
int ads_end_image() { return notAvailable(); }

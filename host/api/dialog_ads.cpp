// The module-facing dialog services (adsdlg.h) over the host's dialogs.
#include <cwchar>
#include <string>

#include "adsdlg.h"
#include "api/dialog_services.h"
#include "api/host.h"

namespace {

using zyn::dialogs::Dialog;

Dialog* dialogOf(ads_hdlg hdlg) { return zyn::Host::current() ? zyn::dialogs::findDialog(hdlg) : nullptr; }

// An ADS callback as the host's action: the packet holds the value for the call's length.
zyn::dialogs::Action adsAction(Dialog* d, CLIENTFUNC fn) {
  if (!fn) return nullptr;
  return [d, fn](const zyn::dialogs::ActionEvent& e) {
    zyn::dialogs::TileState* tile = d->tile(e.key);
    std::wstring value = e.value;
    ads_callback_packet packet{d, tile, value.data(), tile ? tile->clientData : nullptr, e.reason, e.x, e.y};
    fn(&packet);
  };
}

}  // namespace

int ads_load_dialog(const ACHAR* dclfile, int* dcl_id) {
  if (!dcl_id) return RTERROR;
  *dcl_id = -1;
  if (!zyn::Host::current() || !dclfile || !*dclfile) return RTERROR;
  *dcl_id = zyn::dialogs::loadDialogFile(dclfile);
  return *dcl_id > 0 ? RTNORM : RTERROR;
}

int ads_unload_dialog(int dcl_id) {
  if (!zyn::Host::current()) return RTERROR;
  return zyn::dialogs::unloadDialogFile(dcl_id) ? RTNORM : RTERROR;
}

int ads_new_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg) {
  if (!hdlg) return RTERROR;
  *hdlg = nullptr;
  if (!zyn::Host::current() || !dlgname) return RTERROR;
  Dialog* d = zyn::dialogs::newDialog(dlgname, dcl_id, nullptr);
  if (!d) return RTERROR;
  d->defaultAction = adsAction(d, def_callback);
  *hdlg = d;
  return RTNORM;
}

int ads_start_dialog(ads_hdlg hdlg, int* status) {
  if (status) *status = 0;
  Dialog* d = dialogOf(hdlg);
  if (!d || d->started) return RTERROR;
  int s = zyn::dialogs::startDialog(*d);
  if (status) *status = s;
  return RTNORM;
}

int ads_done_dialog(ads_hdlg hdlg, int status) {
  Dialog* d = dialogOf(hdlg);
  if (!d) return RTERROR;
  zyn::dialogs::doneDialog(*d, status);
  return RTNORM;
}

int ads_term_dialog() {
  if (!zyn::Host::current()) return RTERROR;
  zyn::dialogs::terminateDialogs();
  return RTNORM;
}

int ads_action_tile(ads_hdlg hdlg, const ACHAR* key, CLIENTFUNC tilefunc) {
  Dialog* d = dialogOf(hdlg);
  zyn::dialogs::TileState* tile = d && key ? d->tile(key) : nullptr;
  if (!tile) return RTERROR;
  tile->action = adsAction(d, tilefunc);
  return RTNORM;
}

int ads_set_tile(ads_hdlg hdlg, const ACHAR* key, const ACHAR* value) {
  Dialog* d = dialogOf(hdlg);
  zyn::dialogs::TileState* tile = d && key ? d->tile(key) : nullptr;
  if (!tile) return RTERROR;
  tile->value = value ? value : L"";
  return RTNORM;
}

int ads_get_tile(ads_hdlg hdlg, const ACHAR* key, ACHAR* value, int maxlen) {
  if (!value || maxlen <= 0) return RTERROR;
  value[0] = L'\0';
  Dialog* d = dialogOf(hdlg);
  zyn::dialogs::TileState* tile = d && key ? d->tile(key) : nullptr;
  if (!tile) return RTERROR;
  size_t n = std::min(tile->value.size(), size_t(maxlen - 1));
  std::wmemcpy(value, tile->value.data(), n);
  value[n] = L'\0';
  return RTNORM;
}

int ads_client_data_tile(ads_hdlg hdlg, const ACHAR* key, void* clientdata) {
  Dialog* d = dialogOf(hdlg);
  zyn::dialogs::TileState* tile = d && key ? d->tile(key) : nullptr;
  if (!tile) return RTERROR;
  tile->clientData = clientdata;
  return RTNORM;
}

int ads_mode_tile(ads_hdlg hdlg, const ACHAR* key, short mode) {
  Dialog* d = dialogOf(hdlg);
  zyn::dialogs::TileState* tile = d && key ? d->tile(key) : nullptr;
  if (!tile || mode < 0 || mode > 4) return RTERROR;
  tile->mode = mode;
  return RTNORM;
}

int ads_start_list(ads_hdlg hdlg, const ACHAR* key, short operation, short index) {
  Dialog* d = dialogOf(hdlg);
  if (!d || !key || operation < 1 || operation > 3) return RTERROR;
  return zyn::dialogs::startList(*d, key, operation, index) ? RTNORM : RTERROR;
}

int ads_add_list(const ACHAR* item) {
  if (!zyn::Host::current()) return RTERROR;
  return zyn::dialogs::addList(item ? item : L"") ? RTNORM : RTERROR;
}

int ads_end_list() {
  if (!zyn::Host::current()) return RTERROR;
  return zyn::dialogs::endList() ? RTNORM : RTERROR;
}

int ads_dimensions_tile(ads_hdlg hdlg, const ACHAR* key, short* cx, short* cy) {
  if (cx) *cx = 0;
  if (cy) *cy = 0;
  Dialog* d = dialogOf(hdlg);
  zyn::dialogs::TileState* tile = d && key ? d->tile(key) : nullptr;
  if (!tile || !tile->tile || !cx || !cy) return RTERROR;
  zyn::dcl::TileSize size = zyn::dcl::tileSize(*tile->tile);
  *cx = static_cast<short>(size.width);
  *cy = static_cast<short>(size.height);
  return RTNORM;
}

int ads_start_image(ads_hdlg hdlg, const ACHAR* key) {
  Dialog* d = dialogOf(hdlg);
  if (!d || !key) return RTERROR;
  return zyn::dialogs::startImage(*d, key) ? RTNORM : RTERROR;
}

int ads_fill_image(int x1, int y1, int width, int height, int color) {
  if (!zyn::Host::current()) return RTERROR;
  return zyn::dialogs::fillImage(x1, y1, width, height, color) ? RTNORM : RTERROR;
}

int ads_vector_image(int x1, int y1, int x2, int y2, int color) {
  if (!zyn::Host::current()) return RTERROR;
  return zyn::dialogs::vectorImage(x1, y1, x2, y2, color) ? RTNORM : RTERROR;
}

int ads_slide_image(int x1, int y1, int width, int height, const ACHAR* slnam) {
  if (!zyn::Host::current() || !slnam) return RTERROR;
  return zyn::dialogs::slideImage(x1, y1, width, height, slnam) ? RTNORM : RTERROR;
}

int ads_end_image() {
  if (!zyn::Host::current()) return RTERROR;
  return zyn::dialogs::endImage() ? RTNORM : RTERROR;
}

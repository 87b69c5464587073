// (c:readme): the about box, the add-on's logo slide in a dialog with an OK button.
#include "acedads.h"
#include "acutads.h"
#include "adsdlg.h"
#include "lisp/files/files_functions.h"

namespace zyn::files {

namespace {

// The dialog file stays loaded from one about box to the next; 0 until it has been loaded.
int dialogFileId = 0;
ads_hdlg openDialog = nullptr;

// The slide is drawn 1.2 times the tile's size, shifted so that its margins fall outside.
constexpr double kSlideScale = 1.2;
constexpr int kSlideLeft = -6;
constexpr int kSlideTop = -17;
constexpr int kBackground = -2;  // the host's logical colour of the dialog's background

void closeOnAccept(ads_callback_packet*) { ads_done_dialog(openDialog, 1); }

void drawLogo() {
  short width = 0, height = 0;
  ads_dimensions_tile(openDialog, L"logo", &width, &height);
  width = static_cast<short>(width * kSlideScale);
  height = static_cast<short>(height * kSlideScale);
  ads_start_image(openDialog, L"logo");
  ads_fill_image(0, 0, width, height, kBackground);
  ads_slide_image(kSlideLeft, kSlideTop, width, height, L"fyrlogo");
  ads_end_image();
}

}  // namespace

int lsp_c_readme(resbuf*) {
  acedRetVoid();
  if (dialogFileId < 1) {
    dialogFileId = -1;  // a host that cannot load the file and says nothing counts as failing
    ads_load_dialog(L"acad", &dialogFileId);
    if (dialogFileId < 0) {
      acutPrintf(L"Error loading \"acad\"\n");
      return RTNORM;
    }
  }
  openDialog = nullptr;
  ads_new_dialog(L"acad_info", dialogFileId, NULLCB, &openDialog);
  if (openDialog == nullptr) {
    acutPrintf(L"new_dialog for acad failed\n");
    ads_unload_dialog(dialogFileId);
    dialogFileId = 0;  // the id names no file any more: the next about box loads it again
    return RTNORM;
  }
  drawLogo();
  ads_action_tile(openDialog, L"accept", closeOnAccept);
  int status = 0;
  ads_start_dialog(openDialog, &status);
  openDialog = nullptr;
  return RTNORM;
}

}  // namespace zyn::files

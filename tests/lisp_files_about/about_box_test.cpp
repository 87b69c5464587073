// c:readme against dialog services of this program's own that record every call, so that the
// about box's sequence is seen whatever the host's dialogs can do. Defined here, they take the
// place of the host's for the module (the program's own symbols come first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adsdlg.h"
#include "test_support.h"

namespace {

struct FakeDialogs {
  bool loadFails = false;
  bool openFails = false;
  short tileWidth = 100, tileHeight = 50;
  std::vector<std::string> calls;
  CLIENTFUNC accept = nullptr;
  ads_hdlg open = nullptr;
};
FakeDialogs fake;
int dialogToken;  // its address is the handle of the one dialog

std::string narrow(const ACHAR* text) { return std::string(text, text + std::char_traits<wchar_t>::length(text)); }

}  // namespace

int ads_load_dialog(const ACHAR* dclfile, int* dcl_id) {
  fake.calls.push_back("load " + narrow(dclfile));
  *dcl_id = fake.loadFails ? -1 : 7;
  return fake.loadFails ? RTERROR : RTNORM;
}
int ads_unload_dialog(int dcl_id) {
  fake.calls.push_back("unload " + std::to_string(dcl_id));
  return RTNORM;
}
int ads_new_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC, ads_hdlg* hdlg) {
  fake.calls.push_back("new " + narrow(dlgname) + " " + std::to_string(dcl_id));
  *hdlg = fake.openFails ? nullptr : &dialogToken;
  fake.open = *hdlg;
  return fake.openFails ? RTERROR : RTNORM;
}
int ads_start_dialog(ads_hdlg hdlg, int* status) {
  fake.calls.push_back(hdlg == &dialogToken ? "start" : "start with a stranger's handle");
  // The person presses OK.
  if (fake.accept != nullptr) {
    ads_callback_packet packet{hdlg, nullptr, nullptr, nullptr, 1, 0, 0};
    fake.accept(&packet);
  }
  *status = 1;
  return RTNORM;
}
int ads_done_dialog(ads_hdlg hdlg, int status) {
  fake.calls.push_back(std::string(hdlg == &dialogToken ? "done " : "done elsewhere ") + std::to_string(status));
  return RTNORM;
}
int ads_action_tile(ads_hdlg, const ACHAR* key, CLIENTFUNC tilefunc) {
  fake.calls.push_back("action " + narrow(key));
  if (narrow(key) == "accept") fake.accept = tilefunc;
  return RTNORM;
}
int ads_dimensions_tile(ads_hdlg, const ACHAR* key, short* cx, short* cy) {
  fake.calls.push_back("dimensions " + narrow(key));
  *cx = fake.tileWidth;
  *cy = fake.tileHeight;
  return RTNORM;
}
int ads_start_image(ads_hdlg, const ACHAR* key) {
  fake.calls.push_back("start_image " + narrow(key));
  return RTNORM;
}
int ads_fill_image(int x1, int y1, int width, int height, int color) {
  fake.calls.push_back("fill " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(width) + "x" +
                       std::to_string(height) + " colour " + std::to_string(color));
  return RTNORM;
}
int ads_slide_image(int x1, int y1, int width, int height, const ACHAR* slnam) {
  fake.calls.push_back("slide " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(width) + "x" +
                       std::to_string(height) + " " + narrow(slnam));
  return RTNORM;
}
int ads_end_image() {
  fake.calls.push_back("end_image");
  return RTNORM;
}

namespace {

using Calls = std::vector<std::string>;

// Runs the about box and hands back what it called and what it printed.
Calls readme(zyn::test::ModuleHost& host, std::string* printed) {
  fake.calls.clear();
  fake.accept = nullptr;
  host->commandLine().clearCaptured();
  EXPECT_EQ(host.eval1("(c:readme)"), "") << "no value on any path";
  *printed = host->commandLine().captured();
  return fake.calls;
}

// The module keeps its dialog-file id for its whole life, so the steps run in one order.
TEST(AboutBox, DrivesTheDialogAndKeepsTheFileLoaded) {
  zyn::test::ModuleHost host;
  std::string printed;

  fake.loadFails = true;
  EXPECT_EQ(readme(host, &printed), (Calls{"load acad"})) << "nothing else happens";
  EXPECT_EQ(printed, "Error loading \"acad\"\n");

  fake.loadFails = false;
  const Calls shown = {"load acad",
                       "new acad_info 7",
                       "dimensions logo",
                       "start_image logo",
                       "fill 0,0 120x60 colour -2",  // 100 x 50 times 1.2
                       "slide -6,-17 120x60 fyrlogo",  // shifted 6 left and 17 up
                       "end_image",
                       "action accept",
                       "start",
                       "done 1"};  // OK ends the dialog with status 1
  EXPECT_EQ(readme(host, &printed), shown) << "after a failed load the next about box loads again";
  EXPECT_EQ(printed, "");

  fake.tileWidth = 33;
  fake.tileHeight = 17;
  Calls again = shown;
  again.erase(again.begin());
  again[3] = "fill 0,0 39x20 colour -2";  // 39.6 and 20.4, truncated
  again[4] = "slide -6,-17 39x20 fyrlogo";
  EXPECT_EQ(readme(host, &printed), again) << "the loaded file is used again";

  fake.openFails = true;
  EXPECT_EQ(readme(host, &printed), (Calls{"new acad_info 7", "unload 7"}));
  EXPECT_EQ(printed, "new_dialog for acad failed\n");
  fake.openFails = false;
  EXPECT_EQ(readme(host, &printed).front(), "load acad") << "the unloaded file is loaded again";
}

}  // namespace

// Dialogs run on the input queue: opened from a DCL file on the support path, image tiles
// drawn (fills, vectors, a slide through the host's slide reader), actions from *dialog lines
// with $key and $value, the cancel paths and bad input. The module's about box on these
// dialogs is in tests/scenarios/files_about_box*.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adsdlg.h"
#include "api/dialog_services.h"
#include "editor/input_queue.h"
#include "io/binary_file.h"
#include "io/slide_reader.h"
#include "test_support.h"

namespace zyn::test {
namespace {

constexpr const char* kFormDcl = R"(form : dialog {
  label = "Form";
  : edit_box { key = "name"; label = "Name:"; value = "none"; }
  : toggle { key = "big"; label = "Big"; value = "0"; }
  : image_button { key = "pic"; width = 20; aspect_ratio = 2; }
  ok_cancel;
}
)";

class Dialogs : public ::testing::Test {
 protected:
  Dialogs() : host_(optionsWithTemp(), false) {
    dir_.write("form.dcl", kFormDcl);
    dir_.write("bad.dcl", "form : dialog {\n  : button { key = \"a\" }\n}\n");
  }
  HostOptions optionsWithTemp() {
    HostOptions o = quietOptions();
    o.support.insert(o.support.begin(), dir_.path().string());
    return o;
  }
  void feed(std::initializer_list<const wchar_t*> lines) {
    for (const wchar_t* l : lines) host_->input().addLine(l);
  }
  std::string eval(const std::string& s) { return host_.eval1(s); }
  std::vector<std::string> lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : host_->transcript().lines())
      if (line.rfind(prefix + " ", 0) == 0) out.push_back(line.substr(prefix.size() + 1));
    return out;
  }
  TempDir dir_;
  ModuleHost host_;
};

TEST_F(Dialogs, ActionsFromTheQueueSeeKeyAndValue) {
  feed({L"*dialog name=Li Wei*", L"*dialog big*", L"*dialog accept*"});
  eval("(setq id (load_dialog \"form\")) (new_dialog \"form\" id)");
  eval("(action_tile \"name\" \"(setq seen (list $key $value $reason))\")");
  eval("(action_tile \"accept\" \"(setq big (get_tile \\\"big\\\")) (done_dialog 7)\")");
  EXPECT_EQ(eval("(start_dialog)"), "7");  // the status of done_dialog
  EXPECT_EQ(eval("seen"), "(\"name\" \"Li Wei\" 1)");
  EXPECT_EQ(eval("big"), "\"1\"");  // the toggle turned over from its value 0
  EXPECT_EQ(eval("(list $key $value)"), "(nil nil)");  // bound only while an action runs
  std::vector<std::string> expected = {"open form from form.dcl", "set name=Li Wei", "action big", "action accept",
                                       "close form status 7"};
  EXPECT_EQ(lines("dialog:"), expected);
}

TEST_F(Dialogs, CancelPaths) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> input;
    const char* status;
  } cases[] = {
      {"OK without an action of its own", {L"*dialog accept*"}, "1"},
      {"Cancel without an action of its own", {L"*dialog cancel*"}, "0"},
      {"Esc", {L"*cancel*"}, "0"},
      {"the queue used up", {}, "0"},
      // a point is no dialog action: the host says so and the dialog is cancelled
      {"a line that is no dialog action", {L"10,20", L"*dialog accept*"}, "0"},
      // a key the dialog does not have is passed over
      {"an unknown tile", {L"*dialog nosuch*", L"*dialog accept*"}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const wchar_t* l : c.input) host_->input().addLine(l);
    eval("(new_dialog \"form\" (load_dialog \"form\"))");
    EXPECT_EQ(eval("(start_dialog)"), c.status);
    editor::InputLine unused;  // what a cancelled dialog left behind is not for the next case
    while (host_->input().remaining()) host_->input().next("", unused);
  }
  std::vector<std::string> out = lines("out:");
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.find("10,20 is no dialog action") != std::string::npos;
  }));
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.find("has no tile nosuch") != std::string::npos;
  }));
}

TEST_F(Dialogs, ImageTilesRecordWhatTheyDraw) {
  eval("(new_dialog \"form\" (load_dialog \"form\"))");
  // 20 characters are 160 pixels; the aspect ratio 2 (width / height) makes it 80 high
  EXPECT_EQ(eval("(list (dimx_tile \"pic\") (dimy_tile \"pic\"))"), "(160 80)");
  EXPECT_EQ(eval("(start_image \"pic\")"), "\"pic\"");
  EXPECT_EQ(eval("(fill_image 0 0 160 80 -2)"), "-2");
  EXPECT_EQ(eval("(vector_image 0 0 159 79 1)"), "1");
  EXPECT_EQ(eval("(slide_image 0 0 160 80 \"fyrlogo\")"), "\"fyrlogo\"");
  EXPECT_EQ(eval("(slide_image 0 0 160 80 \"nosuch\")"), "nil");
  eval("(end_image)");
  EXPECT_EQ(eval("(start_image \"name\")"), "nil");  // an edit box is no image
  dialogs::Dialog* d = dialogs::currentDialog();
  ASSERT_NE(d, nullptr);
  const std::vector<dialogs::ImageOp>& ops = d->tile(L"pic")->image;
  ASSERT_EQ(ops.size(), 3u);
  // Every vector of the slide is drawn, fitted into the rectangle.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(io::readBinaryFile(std::string(ZYN_SUPPORT_DIR) + "/fyrlogo.sld", bytes, nullptr));
  io::Slide slide = io::readSlide(bytes);
  size_t vectors = std::count_if(slide.records.begin(), slide.records.end(),
                                 [](const io::SlideRecord& r) { return r.kind == io::SlideRecord::Kind::Vector; });
  EXPECT_EQ(ops[2].slideVectors.size(), vectors);
  for (const dialogs::ImageVector& v : ops[2].slideVectors) {
    EXPECT_TRUE(v.x1 >= 0 && v.x1 <= 160 && v.x2 >= 0 && v.x2 <= 160);
    EXPECT_TRUE(v.y1 >= 0 && v.y1 <= 80 && v.y2 >= 0 && v.y2 <= 80);
  }
  std::vector<std::string> image = lines("image:");
  ASSERT_EQ(image.size(), 4u);
  EXPECT_EQ(image[0], "pic fill 0,0 160x80 colour -2");
  EXPECT_EQ(image[1], "pic vector 0,0 159,79 colour 1");
  EXPECT_EQ(image[2].rfind("pic slide fyrlogo at 0,0 160x80: " + std::to_string(vectors) + " vectors", 0), 0u);
  EXPECT_NE(image[3].find("not drawn, the slide nosuch is not on the support path"), std::string::npos);
}

TEST_F(Dialogs, AMalformedFileOpensNothing) {
  EXPECT_EQ(eval("(load_dialog \"bad\")"), "-1");
  std::vector<std::string> out = lines("out:");
  ASSERT_FALSE(out.empty());
  // the host's message names the file, the line and what is wrong
  EXPECT_NE(out[0].find("bad.dcl, line 2: expected ';' after the value"), std::string::npos) << out[0];
  EXPECT_EQ(eval("(load_dialog \"missing\")"), "-1");
  EXPECT_EQ(eval("(new_dialog \"form\" -1)"), "nil");
  EXPECT_EQ(eval("(new_dialog \"nosuch\" (load_dialog \"form\"))"), "nil");
  EXPECT_TRUE(lines("dialog:").empty());
  EXPECT_EQ(eval("(start_dialog)"), "!error: ; error: no dialog is open (new_dialog first)");
}

TEST_F(Dialogs, AnErrorInAnActionEndsTheDialogAndReachesLisp) {
  feed({L"*dialog accept*", L"*dialog accept*"});
  eval("(new_dialog \"form\" (load_dialog \"form\")) (action_tile \"accept\" \"(car 1)\")");
  EXPECT_EQ(eval("(start_dialog)"), "!error: ; error: bad argument type: consp 1");
  EXPECT_EQ(lines("dialog:").back(), "close form status 0");
  EXPECT_EQ(host_->input().remaining(), 1u);  // the dialog took no more input after the error
}

TEST_F(Dialogs, ListsAndModes) {
  eval("(new_dialog \"form\" (load_dialog \"form\"))");
  EXPECT_EQ(eval("(start_list \"name\")"), "\"name\"");
  eval("(add_list \"a\") (add_list \"b\") (end_list)");
  eval("(start_list \"name\" 1 1) (add_list \"B\") (end_list)");  // operation 1 changes item 1
  EXPECT_EQ(dialogs::currentDialog()->tile(L"name")->list, (std::vector<std::wstring>{L"a", L"B"}));
  eval("(mode_tile \"accept\" 1)");  // disabled: a click on it is passed over
  feed({L"*dialog accept*", L"*dialog cancel*"});
  EXPECT_EQ(eval("(start_dialog)"), "0");
}

// What the ADS callback was told.
std::wstring packetValue;
void* packetData = nullptr;
int packetReason = 0;
void remember(ads_callback_packet* p) {
  packetValue = p->value;
  packetData = p->client_data;
  packetReason = p->reason;
  ads_done_dialog(p->dialog, 5);
}

TEST_F(Dialogs, AdsServicesCallBackWithValueAndClientData) {
  int id = 0;
  ASSERT_EQ(ads_load_dialog(L"form", &id), RTNORM);
  ads_hdlg d = nullptr;
  ASSERT_EQ(ads_new_dialog(L"form", id, NULLCB, &d), RTNORM);
  int data = 0;
  EXPECT_EQ(ads_client_data_tile(d, L"name", &data), RTNORM);
  EXPECT_EQ(ads_action_tile(d, L"name", remember), RTNORM);
  EXPECT_EQ(ads_action_tile(d, L"nosuch", remember), RTERROR);
  EXPECT_EQ(ads_set_tile(d, L"big", L"1"), RTNORM);
  ACHAR value[3];
  EXPECT_EQ(ads_get_tile(d, L"name", value, 3), RTNORM);
  EXPECT_EQ(std::wstring(value), L"no");  // "none" cut to fit the buffer and its end
  short w = 0, h = 0;
  EXPECT_EQ(ads_dimensions_tile(d, L"pic", &w, &h), RTNORM);
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 80);
  feed({L"*dialog name=Wang*"});
  int status = 0;
  EXPECT_EQ(ads_start_dialog(d, &status), RTNORM);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(packetValue, L"Wang");
  EXPECT_EQ(packetData, &data);
  EXPECT_EQ(packetReason, 1);
  // The dialog is closed: its handle names nothing now.
  EXPECT_EQ(ads_set_tile(d, L"big", L"0"), RTERROR);
  EXPECT_EQ(ads_start_dialog(d, &status), RTERROR);
  EXPECT_EQ(ads_unload_dialog(id), RTNORM);
  EXPECT_EQ(ads_unload_dialog(id), RTERROR);
  EXPECT_EQ(ads_new_dialog(L"form", id, NULLCB, &d), RTERROR);
  EXPECT_EQ(d, nullptr);
}

}  // namespace
}  // namespace zyn::test

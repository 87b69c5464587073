// A drawing made by the sibling module's command, saved by zyn3 and read back by ezdxf: the
// posted line with its layer and colour, and the layers with their flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace zyn::test {
namespace {

TEST(SiblingDrawingTest, EzdxfReadsWhatTheCommandPosted) {
  if (std::string(ZYN_EZDXF_PYTHON).empty()) GTEST_FAIL() << "no Python that imports ezdxf (install python3-ezdxf)";
  TempDir dir;
  const std::string program = dir.write("post.lsp",
                                        "(arxload \"zyn3_sibling\")\n"
                                        "(setvar \"cmdecho\" 0)\n"
                                        "(command \"tkpost\")\n"
                                        "(tk_postline '(1 1) '(4 5) \"RED\" 1)\n"
                                        "(tk_mklayer \"LOCKED\" 4 \"CONTINUOUS\" nil T nil)\n"
                                        "(tk_mklayer \"FROZEN\" 5 \"CONTINUOUS\" T nil nil)\n")
                                  .string();
  const std::string saved = (dir / "saved.dxf").string();
  const std::string folder = std::filesystem::path(ZYN3_PATH).parent_path().string();
  const std::string run = std::string(ZYN3_PATH) + " --support \"" + folder + ";" + ZYN_SUPPORT_DIR + "\" --save " +
                          saved + " run " + program + " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << readFile(dir / "out.txt");
  // TKPOST's line keeps the colour of its layer (BYLAYER, 256); the second line has colour 1.
  const std::string expect = dir.write("expect.json", R"({
    "lines": [{"layer": "TKLAYER", "color": 256, "start": [0, 0, 0], "end": [10, 10, 0]},
              {"layer": "RED", "color": 1, "start": [1, 1, 0], "end": [4, 5, 0]}],
    "layers": {"TKLAYER": {"color": 2, "frozen": false, "locked": false, "off": false, "linetype": "Continuous"},
               "LOCKED": {"color": 4, "locked": true, "frozen": false},
               "FROZEN": {"color": 5, "frozen": true, "locked": false},
               "RED": {"color": 7}}})")
                                 .string();
  const std::string check = std::string(ZYN_EZDXF_PYTHON) + " " + ZYN_SOURCE_DIR + "/tests/host_objects/ezdxf_check.py " +
                            saved + " " + expect;
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace zyn::test

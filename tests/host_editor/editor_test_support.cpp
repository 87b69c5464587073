// What the editor's tests share.
#include "editor_test_support.h"

namespace zyn::editor::test {

std::vector<std::string> EditorHost::lines(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : host().transcript().lines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line.size() > prefix.size() ? line.substr(prefix.size() + 1) : "");
  return out;
}

std::string EditorHost::takeOutput() {
  std::string text = host().commandLine().captured();
  host().commandLine().clearCaptured();
  return text;
}

}  // namespace zyn::editor::test

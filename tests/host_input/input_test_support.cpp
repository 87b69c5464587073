// The shared host of the interactive-input tests.
#include "input_test_support.h"

#include "editor/input_queue.h"

namespace zyn::test {

InputHost::InputHost() : host_(quietOptions(), false) {
  host_.eval1("(command \"zoom\" \"c\" '(0 0) 768)");
  host().transcript().clear();
}

void InputHost::feed(std::initializer_list<const wchar_t*> lines) {
  for (const wchar_t* l : lines) host().input().addLine(l);
}

std::vector<std::string> InputHost::lines(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : host().transcript().lines())
    if (line.rfind(prefix + " ", 0) == 0) out.push_back(line.substr(prefix.size() + 1));
  return out;
}

}  // namespace zyn::test

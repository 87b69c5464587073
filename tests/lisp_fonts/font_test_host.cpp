// The font tests' host.
#include "font_test_host.h"

#include <regex>

namespace fonts_test {

namespace {

zyn::HostOptions fontOptions(const zyn::test::TempDir& dir) {
  zyn::HostOptions options = zyn::test::quietOptions();
  options.support = {dir.path().string()};
  if (!zyn::test::fixturesDir().empty()) options.support.push_back((zyn::test::fixturesDir() / "fonts").string());
  return options;
}

}  // namespace

std::vector<Pt> parsePoints(const std::string& printed) {
  static const std::regex number(R"(-?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)");
  std::vector<double> values;
  for (auto it = std::sregex_iterator(printed.begin(), printed.end(), number); it != std::sregex_iterator(); ++it)
    values.push_back(std::stod(it->str()));
  std::vector<Pt> points;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) points.push_back({values[i], values[i + 1]});
  return points;
}

FontHost::FontHost() : host_(fontOptions(dir_)) {
  // What the drawing load printed (the layer definitions are not on this support path) is not
  // the tests' business.
  host_->commandLine().clearCaptured();
}

void FontHost::font(const std::string& fileName, const std::string& bytes) const { dir_.write(fileName, bytes); }

std::string FontHost::printed() {
  auto& line = host_->commandLine();
  std::string text = line.captured();
  line.clearCaptured();
  // The line break before a message that starts at the input line is not shown.
  while (!text.empty() && text[0] == '\n') text.erase(0, 1);
  return text;
}

std::string shown(const std::string& message) {
  std::string text = message;
  while (!text.empty() && text[0] == '\n') text.erase(0, 1);
  return text;
}

std::string lispString(const std::string& utf8) { return "\"" + utf8 + "\""; }

}  // namespace fonts_test

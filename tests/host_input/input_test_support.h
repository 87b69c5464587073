// What the tests of interactive input share: a quiet host whose view shows one drawing unit a
// pixel, scripted answers, and the transcript lines of one kind.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "api/host.h"
#include "test_support.h"

namespace zyn::test {

class InputHost {
 public:
  // The view is centred on the origin and 768 units high on the 768-pixel screen: a pixel is a
  // drawing unit, so the pick box (3 pixels) reaches 3 units and the aperture (10) 10 units.
  InputHost();
  Host& host() { return host_.host(); }
  void feed(std::initializer_list<const wchar_t*> lines);
  // The printed value of the last expression, or "!error: ..." when evaluation failed.
  std::string eval(const std::string& source) { return host_.eval1(source); }
  // The transcript lines that begin with the prefix ("grdraw:"), the prefix and its space removed.
  std::vector<std::string> lines(const std::string& prefix);
  void clearTranscript() { host().transcript().clear(); }

 private:
  ModuleHost host_;
};

}  // namespace zyn::test

// A host with nothing loaded, for evaluating LISP in the tests of the interpreter.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace zyn::lisptest {

struct Case {
  const char* source;
  const char* expected;  // prin1 of the last value, or "; error: ..." for a failing one
  const char* reason;
};

class LispHost {
 public:
  explicit LispHost(HostOptions options = test::quietOptions()) : host_(std::move(options), false) {}
  Host& host() { return host_.host(); }

  // The last value as prin1 prints it, or the error message.
  std::string eval(const std::string& source) {
    EvalResult r = host().eval(std::string_view(source));
    if (!r.ok) return r.error;
    return r.values.empty() ? std::string() : r.values.back();
  }
  // What the evaluation printed on the command line.
  std::string printed(const std::string& source) {
    host().commandLine().clearCaptured();
    host().eval(std::string_view(source));
    return host().commandLine().captured();
  }

 private:
  test::ModuleHost host_;
};

inline void expectCases(LispHost& lisp, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(lisp.eval(c.source), c.expected) << c.source << "  -- " << c.reason;
}

}  // namespace zyn::lisptest

// A host with the module loaded whose support path is a temporary folder for made fonts (and
// the fixture fonts after it), with helpers to run rdshx and read its points.
#pragma once

#include <string>
#include <vector>

#include "font_bytes.h"
#include "test_support.h"

namespace fonts_test {

struct Pt {
  double x, y;
};

// The numbers of a printed list of 2D points, paired: ((x y) (x y) ...).
std::vector<Pt> parsePoints(const std::string& printed);

class FontHost {
 public:
  FontHost();
  zyn::test::ModuleHost& host() { return host_; }
  const zyn::test::TempDir& dir() const { return dir_; }
  // Writes a font file into the support folder.
  void font(const std::string& fileName, const std::string& bytes) const;
  std::string eval(const std::string& source) { return host_.eval1(source); }
  // What the command line got since the last call, without the line breaks it begins with.
  std::string printed();

 private:
  zyn::test::TempDir dir_;
  zyn::test::ModuleHost host_;
};

// A LISP string literal of UTF-8 text (no escapes needed for the tests' texts).
std::string lispString(const std::string& utf8);

// A message as printed() shows it: without the line breaks it begins with.
std::string shown(const std::string& message);

}  // namespace fonts_test

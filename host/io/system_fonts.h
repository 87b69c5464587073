// The fonts of this machine, through fontconfig and cairo: what draws a text whose own font is
// missing or is a TrueType font, and how wide that text comes out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace zyn::io {

class SystemFonts {
 public:
  SystemFonts();
  ~SystemFonts();
  SystemFonts(const SystemFonts&) = delete;
  SystemFonts& operator=(const SystemFonts&) = delete;

  // The family that draws the text: the family wanted when the machine has it and it holds
  // the text's characters, else the family fontconfig finds for those characters (a Chinese
  // font for Chinese text). Empty when the machine has no font at all.
  std::string familyFor(const std::string& wanted, const std::string& utf8Text);

  // The width of the text in the family, for capitals one unit high.
  double width(const std::string& family, const std::string& utf8Text);
  // The size of the family's em for capitals one unit high (cairo sizes fonts by the em).
  double emPerCapHeight(const std::string& family);
  // The em the text is drawn at, for a text one unit high: by its capitals, or for a text with
  // ideographs, which fill the em as a big font's fill the text height, one unit.
  double emFor(const std::string& family, const std::string& utf8Text);

 private:
  struct Measure;
  std::unique_ptr<Measure> measure_;
  std::map<std::pair<std::string, std::string>, std::string> families_;
  std::map<std::string, double> emPerCap_;
};

// Lower-case ASCII, for comparing family names.
std::string lowerAscii(std::string s);

}  // namespace zyn::io

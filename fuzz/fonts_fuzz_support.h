// What the font fuzz targets share: a quiet host (messages need one), a scratch folder on its
// support path, and a sink that checks every movement it is told of.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "api/host.h"
#include "lisp/fonts/shape_interpreter.h"
#include "lisp/fonts/text_conversion.h"

using namespace zyn::fonts;

namespace fonts_fuzz {

inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("zyn_fuzz_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline zyn::Host& host() {
  static std::unique_ptr<zyn::Host> h = [] {
    zyn::HostOptions options;
    options.echoToStreams = false;
    options.support = {scratch().string()};
    return std::make_unique<zyn::Host>(options);
  }();
  return *h;
}

inline void writeFont(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream(scratch() / name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Movements must stay finite; segments start where the pen was.
class CheckingSink : public GlyphSink {
 public:
  void penDown(const PenPoint& at) override { check(at); }
  void penUp() override {}
  void segment(const PenPoint& from, const PenPoint& to) override {
    check(from);
    check(to);
    ++segments;
  }
  void arcPassedOver(int code) override {
    if (code != 10 && code != 11 && code != 13) __builtin_trap();
  }
  void meaninglessByte() override {}
  void endCharacter() override {}
  std::size_t segments = 0;

 private:
  static void check(const PenPoint& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
  }
};

// A text of every single-byte code, then a few two-byte ones.
inline std::string everyCode() {
  std::string text;
  for (int b = 1; b < 0xA0; ++b) text += static_cast<char>(b);
  text += "\xB0\xA1\xBD\xA8\xD6\xFE";
  return text;
}

inline void convert(const std::string& text, const std::wstring& small, const std::wstring& big) {
  host();
  TextConversion request;
  request.text = text;
  request.height = 10;
  request.width = 10;
  request.smallFont = small;
  request.bigFont = big;
  for (bool vertical : {false, true}) {
    request.vertical = vertical;
    CheckingSink sink;
    convertText(request, sink);
  }
}

}  // namespace fonts_fuzz

// Font matching through fontconfig, measuring through cairo's font API on a scratch surface.
#include "io/system_fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>

#include "platform/utf8.h"

namespace zyn::io {

std::string lowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct SystemFonts::Measure {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  ~Measure() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void use(const std::string& family, double size) {
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
  }
};

namespace {

// Cairo's font faces and fontconfig's configuration are caches of the libraries themselves,
// kept for the life of the process; they are given back when it ends, after every picture
// and font object is gone, so that a leak checker sees only what the host itself keeps.
void releaseFontLibraries() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

SystemFonts::SystemFonts() : measure_(std::make_unique<Measure>()) {
  static const bool registered = std::atexit(releaseFontLibraries) == 0;
  (void)registered;
}
SystemFonts::~SystemFonts() = default;

namespace {

// The family fontconfig matches for the wanted name and the text's characters.
std::string matchFamily(const std::string& wanted, const std::string& utf8Text) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  if (!wanted.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
  FcCharSet* chars = FcCharSetCreate();
  for (wchar_t c : fromUtf8(utf8Text))
    if (c > 0x20) FcCharSetAddChar(chars, static_cast<FcChar32>(c));
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  FcCharSetDestroy(chars);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string family;
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
    family = reinterpret_cast<const char*>(name);
  if (match) FcPatternDestroy(match);
  return family;
}

}  // namespace

std::string SystemFonts::familyFor(const std::string& wanted, const std::string& utf8Text) {
  // Every font has the ASCII letters: texts of the same other characters share a match,
  // whatever their length (the lines a long text is wrapped into, each measured).
  std::string others;
  for (size_t i = 0; i < utf8Text.size(); ++i) {
    if (static_cast<unsigned char>(utf8Text[i]) < 0x80) continue;
    size_t end = i + 1;
    while (end < utf8Text.size() && (static_cast<unsigned char>(utf8Text[end]) & 0xC0) == 0x80) ++end;
    const std::string character = utf8Text.substr(i, end - i);
    if (others.find(character) == std::string::npos) others += character;  // UTF-8 finds whole characters
    i = end - 1;
  }
  auto key = std::make_pair(lowerAscii(wanted), others);
  auto it = families_.find(key);
  if (it != families_.end()) return it->second;
  return families_[key] = matchFamily(wanted, others.empty() ? std::string("A") : others);
}

double SystemFonts::emFor(const std::string& family, const std::string& utf8Text) {
  // Chinese, Japanese and Korean characters fill the em, as a big font's fill the text height.
  for (wchar_t c : fromUtf8(utf8Text))
    if (c >= 0x2E80 && c <= 0xFFEF && !(c >= 0xD800 && c <= 0xF8FF)) return 1.0;
  return emPerCapHeight(family);
}

double SystemFonts::emPerCapHeight(const std::string& family) {
  auto it = emPerCap_.find(family);
  if (it != emPerCap_.end()) return it->second;
  measure_->use(family, 100);
  cairo_text_extents_t extents;
  cairo_text_extents(measure_->cr, "H", &extents);
  // A font without capitals is sized as if they were 0.7 of the em, as in most fonts.
  double cap = -extents.y_bearing;
  double ratio = cap > 1 ? 100 / cap : 1 / 0.7;
  return emPerCap_[family] = ratio;
}

double SystemFonts::width(const std::string& family, const std::string& utf8Text) {
  measure_->use(family, 100 * emFor(family, utf8Text));
  cairo_text_extents_t extents;
  cairo_text_extents(measure_->cr, utf8Text.c_str(), &extents);
  return extents.x_advance / 100;
}

}  // namespace zyn::io

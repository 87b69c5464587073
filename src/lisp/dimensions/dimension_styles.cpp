// (schdim name) and (schdim1 name): the text style, tick block, linetype, units and dimension
// styles that the add-on's dimensioning needs, made through the host's commands, and the
// requested style made current.
#include <cwchar>
#include <cwctype>
#include <string>
#include <tuple>
#include <utility>

#include "acdbads.h"
#include "acedads.h"
#include "acedcmd.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "common/arguments.h"
#include "glayer1.h"
#include "lisp/dimensions/dim_settings.h"
#include "lisp/dimensions/dimensions_functions.h"
#include "lisp/fonts/saved_text_style.h"

namespace zyn::dimensions {

namespace {

constexpr wchar_t kTextStyle[] = L"dim_font";
constexpr wchar_t kTickBlock[] = L"_dimx";
constexpr wchar_t kLinetype[] = L"dash";

// One command token: a text, a real or a 16-bit integer.
std::tuple<int, const wchar_t*> token(const wchar_t* text) { return {RTSTR, text}; }
std::tuple<int, const wchar_t*> token(const std::wstring& text) { return {RTSTR, text.c_str()}; }
std::tuple<int, double> token(double value) { return {RTREAL, value}; }
std::tuple<int, int> token(int value) { return {RTSHORT, value}; }

// A dimension variable and the value the "angl" style gives it.
struct Setting {
  const wchar_t* name;
  enum { Short, Real, Text, TextColour, TextHeight } kind;
  int whole = 0;
  double real = 0.0;
  const wchar_t* text = nullptr;
};

constexpr Setting kAnglSettings[] = {
    {L"dimadec", Setting::Short, 1},  {L"dimalt", Setting::Short, 0},      {L"dimasz", Setting::Real, 0, 300.0},
    {L"dimblk", Setting::Text, 0, 0.0, L"."}, {L"dimclrt", Setting::TextColour}, {L"dimdli", Setting::Real, 0, 0.0},
    {L"dimexe", Setting::Real, 0, 250.0}, {L"dimexo", Setting::Real, 0, 300.0}, {L"dimgap", Setting::Real, 0, 150.0},
    {L"dimsah", Setting::Short, 0},   {L"dimse1", Setting::Short, 0},      {L"dimse2", Setting::Short, 0},
    {L"dimtad", Setting::Short, 1},   {L"dimtih", Setting::Short, 0},      {L"dimtix", Setting::Short, 1},
    {L"dimtofl", Setting::Short, 1},  {L"dimtoh", Setting::Short, 0},      {L"dimtsz", Setting::Real, 0, 0.0},
    {L"dimtxt", Setting::TextHeight}};

// The architectural styles that scaled copies are made of, with the prefix of each copy's name.
struct ScaledBase {
  const wchar_t* base;
  const wchar_t* prefix;
};
constexpr ScaledBase kScaledBases[] = {
    {L"angl", L"ANGL"}, {L"dimn", L"DIMN"}, {L"dima", L"DIMA"}, {L"dimb", L"DIMB"}, {L"axis", L"AXIS"}};

bool sameIgnoringCase(const std::wstring& a, const wchar_t* b) {
  const std::wstring other(b);
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(other[i])) return false;
  return true;
}

bool tableHas(const wchar_t* table, const wchar_t* name) {
  resbuf* found = acdbTblSearch(table, name, 0);
  if (found == nullptr) return false;
  acutRelRb(found);
  return true;
}

double currentDimScale() {
  resbuf value{};
  if (acedGetVar(L"dimscale", &value) != RTNORM || value.restype != RTREAL) return 0.0;
  return value.resval.rreal;
}

// The colour number of the text layer in the layer definitions.
int textLayerColour() {
  wchar_t key[] = L"文字";
  wchar_t* colour = nullptr;
  glayer1(key, &colour, 0);
  return colour ? static_cast<int>(std::wcstol(colour, nullptr, 10)) : 7;
}

// The name of a scaled copy: the requested name (with the scale) whose first four characters
// are the base's prefix; a shorter name becomes the prefix alone.
std::wstring copyName(const std::wstring& scaled, const wchar_t* prefix) {
  std::wstring name(prefix);
  if (scaled.size() > name.size()) name += scaled.substr(name.size());
  return name;
}

// The steps of one call. Each host command is one acedCommandS call; the first one the host
// refuses, or that ends without making the record it was sent to make, stops the setup there
// (the host has said why on the command line).
class DimensionSetup {
 public:
  DimensionSetup(std::wstring name, bool twoPartUnits) : name_(std::move(name)), twoPartUnits_(twoPartUnits) {}

  // Runs every step; the DIMSCALE to return.
  double run() {
    if (!prepareDrawing() || !makeBaseStyles()) return stop();
    const double scale = currentDimScale();
    if (sameIgnoringCase(name_, L"NORMAL")) {
      if (!send(L"res", name_) || !send(L"exit")) return stop();
      return scale;
    }
    if (!makeScaledCopies(scale)) return stop();
    return scale;
  }

 private:
  template <class... Values>
  bool send(const Values&... values) {
    const auto tokens = std::tuple_cat(token(values)...);
    const int status = std::apply([](auto... args) { return acedCommandS(args..., RTNONE); }, tokens);
    return status == RTNORM;
  }

  // The text style, the tick block, and on a drawing without the linetype the linetype, its
  // scale and the units.
  bool prepareDrawing() {
    const DimSettings settings = ReadDimSettings();
    height_ = settings.height;
    colour_ = textLayerColour();
    if (tableHas(L"style", kTextStyle)) {
      resbuf style{};
      style.restype = RTSTR;
      style.resval.rstring = const_cast<ACHAR*>(kTextStyle);
      acedSetVar(L"textstyle", &style);
    } else if (!send(L"style", kTextStyle, settings.font, 0.0, settings.ratio, 0.0, L"", L"", L"") ||
               !tableHas(L"style", kTextStyle)) {
      return false;
    }
    if (!tableHas(L"block", kTickBlock) && (!send(L"insert", kTickBlock, L"") || !tableHas(L"block", kTickBlock)))
      return false;
    if (!KxLineTypeIsExist(kLinetype)) {
      if (!send(L"linetype", L"l", kLinetype, L"acad", L"") || !KxLineTypeIsExist(kLinetype)) return false;
      if (!send(L"ltscale", 1000.0)) return false;
      if (twoPartUnits_) {
        if (!send(L"units", 2, 0, 1) || !send(0, 0, L"n", L"")) return false;
      } else if (!send(L"units", 2, 0, 1, 0, 0, L"n", L"")) {
        return false;
      }
    }
    if (!send(L"dim")) return false;
    inDimMode_ = true;
    return true;
  }

  bool sendSetting(const Setting& s) {
    switch (s.kind) {
      case Setting::Short: return send(s.name, s.whole);
      case Setting::Real: return send(s.name, s.real);
      case Setting::Text: return send(s.name, s.text);
      case Setting::TextColour: return send(s.name, colour_);
      case Setting::TextHeight: return send(s.name, height_);
    }
    return false;
  }

  // "sav" of a style the call was sent to make.
  bool save(const std::wstring& style) { return send(L"sav", style) && KxDimStyleIsExist(style.c_str()); }

  // The settings that make "dimn" of "angl", also given to its scaled copy.
  bool sendTickSettings() {
    return send(L"dimasz", 1.0) && send(L"dimblk", kTickBlock) && send(L"dimdec", 0) && send(L"dimtmove", 2);
  }

  bool makeBaseStyles() {
    if (!KxDimStyleIsExist(L"normal") && !(send(L"dimscale", 1.0) && save(L"normal"))) return false;
    if (!KxDimStyleIsExist(L"angl")) {
      if (!send(L"dimscale", 1.0)) return false;
      for (const Setting& s : kAnglSettings)
        if (!sendSetting(s)) return false;
      if (!save(L"angl")) return false;
    }
    if (!KxDimStyleIsExist(L"dimn") && !(send(L"res", L"angl") && sendTickSettings() && save(L"dimn"))) return false;
    if (!KxDimStyleIsExist(L"dima") && !(send(L"res", L"dimn") && send(L"dimse1", 1) && save(L"dima"))) return false;
    if (!KxDimStyleIsExist(L"dimb") && !(send(L"res", L"dimn") && send(L"dimse2", 1) && save(L"dimb"))) return false;
    if (!KxDimStyleIsExist(L"axis") &&
        !(send(L"res", L"dimn") && send(L"dimse1", 1) && send(L"dimse2", 1) && save(L"axis")))
      return false;
    return true;
  }

  bool makeScaledCopies(double scale) {
    std::wstring scaled = name_;
    if (scale != 1.0) {
      ACHAR digits[512] = {};
      acdbRToS(100.0 * scale, 2, 0, digits, sizeof digits / sizeof digits[0]);
      scaled += digits;
    }
    for (const ScaledBase& b : kScaledBases) {
      const std::wstring copy = copyName(scaled, b.prefix);
      if (KxDimStyleIsExist(copy.c_str())) continue;
      if (!send(L"res", b.base) || !send(L"dimscale", scale)) return false;
      if (std::wstring(b.base) == L"dimn" && !sendTickSettings()) return false;
      if (!save(copy)) return false;
    }
    // The host stays in dimensioning mode for the caller's next commands.
    return send(L"res", scaled);
  }

  // Ends a stopped setup: out of dimensioning mode when the refusal left it there.
  double stop() {
    resbuf active{};
    if (inDimMode_ && acedGetVar(L"cmdactive", &active) == RTNORM && active.restype == RTSHORT &&
        active.resval.rint != 0)
      send(L"exit");
    return currentDimScale();
  }

  std::wstring name_;
  bool twoPartUnits_;
  double height_ = 0.0;
  int colour_ = 7;
  bool inDimMode_ = false;
};

int setUpDimensions(resbuf* args, bool restoreTextStyle) {
  const ACHAR* name = common::stringArgument(args);
  if (name == nullptr) return RTNORM;
  fonts::saveTextStyle();
  const double scale = DimensionSetup(name, restoreTextStyle).run();
  if (restoreTextStyle) fonts::restoreSavedTextStyle();
  acedRetReal(scale);
  return RTNORM;
}

}  // namespace

int lsp_schdim(resbuf* args) { return setUpDimensions(args, false); }
int lsp_schdim1(resbuf* args) { return setUpDimensions(args, true); }

}  // namespace zyn::dimensions

// The variables the host knows, with their types, defaults and read-only flags. The defaults
// are those of a new drawing from the host's default (imperial) template.
#include "editor/sysvar_table.h"

namespace zyn {
namespace {

VarDefinition shortVar(const wchar_t* name, short value, int min, int max, bool readOnly = false) {
  return {name, VarType::Short, readOnly, VarValue(value), min, max};
}
VarDefinition flag(const wchar_t* name, short value) { return shortVar(name, value, 0, 1); }
VarDefinition longVar(const wchar_t* name, int32_t value, bool readOnly = false) {
  return {name, VarType::Long, readOnly, VarValue(value)};
}
VarDefinition realVar(const wchar_t* name, double value, bool readOnly = false) {
  return {name, VarType::Real, readOnly, VarValue(value)};
}
VarDefinition textVar(const wchar_t* name, const wchar_t* value, bool readOnly = false) {
  return {name, VarType::String, readOnly, VarValue(std::wstring(value))};
}
VarDefinition point2(const wchar_t* name, double x, double y, bool readOnly = false) {
  return {name, VarType::Point2d, readOnly, VarValue(VarPoint{x, y, 0.0})};
}
VarDefinition point3(const wchar_t* name, double x, double y, double z, bool readOnly = false) {
  return {name, VarType::Point3d, readOnly, VarValue(VarPoint{x, y, z})};
}

constexpr bool kReadOnly = true;

}  // namespace

std::vector<VarDefinition> variableDefinitions() {
  std::vector<VarDefinition> v = {
      // Units: decimal lengths with four places, decimal degrees, angles counter-clockwise from east.
      shortVar(L"lunits", 2, 1, 5),
      shortVar(L"luprec", 4, 0, 8),
      shortVar(L"aunits", 0, 0, 4),
      shortVar(L"auprec", 0, 0, 8),
      realVar(L"angbase", 0.0),
      flag(L"angdir", 0),
      shortVar(L"unitmode", 0, 0, 1),

      // The view. The screen is 1024 x 768 pixels; the view shows the limits 12 x 9 of the
      // template, so its height (viewsize) is 9 and its centre (viewctr, UCS) is (6, 4.5). The
      // editor keeps these current as zoom and pan change the view. vsmin and vsmax (the
      // virtual screen, UCS) are computed from them until the editor attaches its own.
      realVar(L"viewsize", 9.0, kReadOnly),
      point3(L"viewctr", 6.0, 4.5, 0.0, kReadOnly),
      point2(L"screensize", 1024.0, 768.0, kReadOnly),
      point3(L"vsmin", 0.0, 0.0, 0.0, kReadOnly),
      point3(L"vsmax", 0.0, 0.0, 0.0, kReadOnly),
      point3(L"target", 0.0, 0.0, 0.0, kReadOnly),
      point3(L"viewdir", 0.0, 0.0, 1.0, kReadOnly),
      realVar(L"viewtwist", 0.0, kReadOnly),
      shortVar(L"viewmode", 0, 0, 127, kReadOnly),
      realVar(L"lenslength", 50.0, kReadOnly),
      flag(L"regenmode", 1),
      // An empty drawing has inverted extents, as the host reports them before anything is drawn.
      point3(L"extmin", 1e20, 1e20, 1e20, kReadOnly),
      point3(L"extmax", -1e20, -1e20, -1e20, kReadOnly),
      point2(L"limmin", 0.0, 0.0),
      point2(L"limmax", 12.0, 9.0),
      flag(L"limcheck", 0),
      flag(L"tilemode", 1),
      shortVar(L"cvport", 2, 1, SHRT_MAX),

      // The user coordinate system: the world until a UCS is set.
      point3(L"ucsorg", 0.0, 0.0, 0.0, kReadOnly),
      point3(L"ucsxdir", 1.0, 0.0, 0.0, kReadOnly),
      point3(L"ucsydir", 0.0, 1.0, 0.0, kReadOnly),
      textVar(L"ucsname", L"", kReadOnly),
      shortVar(L"worlducs", 1, 0, 1, kReadOnly),
      flag(L"ucsfollow", 0),
      shortVar(L"ucsicon", 3, 0, 3),
      realVar(L"elevation", 0.0),
      realVar(L"thickness", 0.0),

      // Drawing aids. No running object snaps: the headless host takes points from its input
      // queue exactly as given until a program asks for snapping.
      shortVar(L"osmode", 0, 0, 32767),
      shortVar(L"aperture", 10, 1, 50),
      shortVar(L"pickbox", 3, 0, 50),
      flag(L"snapmode", 0),
      realVar(L"snapang", 0.0),
      point2(L"snapunit", 0.5, 0.5),
      point2(L"snapbase", 0.0, 0.0),
      flag(L"snapstyl", 0),
      flag(L"gridmode", 0),
      point2(L"gridunit", 0.5, 0.5),
      flag(L"orthomode", 0),
      shortVar(L"coords", 1, 0, 3),
      flag(L"blipmode", 0),
      flag(L"highlight", 1),
      shortVar(L"dragmode", 2, 0, 2),
      flag(L"pickfirst", 1),
      shortVar(L"pickadd", 2, 0, 2),
      point3(L"lastpoint", 0.0, 0.0, 0.0),

      // New entities.
      textVar(L"clayer", L"0"),
      textVar(L"cecolor", L"BYLAYER"),
      textVar(L"celtype", L"BYLAYER"),
      realVar(L"celtscale", 1.0),
      realVar(L"ltscale", 1.0),
      textVar(L"textstyle", L"Standard"),
      realVar(L"textsize", 0.2),
      shortVar(L"pdmode", 0, 0, 100),
      realVar(L"pdsize", 0.0),
      flag(L"mirrtext", 0),
      realVar(L"plinewid", 0.0),
      // What the drawing and inquiry commands remember between runs.
      realVar(L"distance", 0.0, kReadOnly),
      realVar(L"offsetdist", -1.0),
      realVar(L"donutid", 0.5),
      realVar(L"donutod", 1.0),
      shortVar(L"polysides", 4, 3, 1024),
      realVar(L"filletrad", 0.0),
      point3(L"insbase", 0.0, 0.0, 0.0),
      flag(L"attdia", 0),
      flag(L"attreq", 1),
      shortVar(L"attmode", 1, 0, 2),

      // Dimension variables of the current dimension style ("Standard" of the template).
      textVar(L"dimstyle", L"Standard", kReadOnly),
      realVar(L"dimscale", 1.0),
      shortVar(L"dimzin", 0, 0, 15),
      shortVar(L"dimadec", 0, -1, 8),
      flag(L"dimalt", 0),
      shortVar(L"dimaltd", 2, 0, 8),
      realVar(L"dimaltf", 25.4),
      realVar(L"dimasz", 0.18),
      shortVar(L"dimatfit", 3, 0, 3),
      shortVar(L"dimaunit", 0, 0, 4),
      textVar(L"dimblk", L""),
      textVar(L"dimblk1", L""),
      textVar(L"dimblk2", L""),
      textVar(L"dimldrblk", L""),
      realVar(L"dimcen", 0.09),
      shortVar(L"dimclrd", 0, 0, 256),
      shortVar(L"dimclre", 0, 0, 256),
      shortVar(L"dimclrt", 0, 0, 256),
      shortVar(L"dimdec", 4, 0, 8),
      realVar(L"dimdli", 0.38),
      realVar(L"dimexe", 0.18),
      realVar(L"dimexo", 0.0625),
      realVar(L"dimgap", 0.09),
      shortVar(L"dimjust", 0, 0, 4),
      realVar(L"dimlfac", 1.0),
      flag(L"dimlim", 0),
      shortVar(L"dimlunit", 2, 1, 6),
      textVar(L"dimpost", L""),
      textVar(L"dimapost", L""),
      realVar(L"dimrnd", 0.0),
      flag(L"dimsah", 0),
      flag(L"dimse1", 0),
      flag(L"dimse2", 0),
      flag(L"dimsd1", 0),
      flag(L"dimsd2", 0),
      flag(L"dimsoxd", 0),
      shortVar(L"dimtad", 0, 0, 4),
      shortVar(L"dimtdec", 4, 0, 8),
      realVar(L"dimtfac", 1.0),
      flag(L"dimtih", 1),
      flag(L"dimtix", 0),
      realVar(L"dimtm", 0.0),
      shortVar(L"dimtmove", 0, 0, 2),
      flag(L"dimtofl", 0),
      flag(L"dimtoh", 1),
      flag(L"dimtol", 0),
      realVar(L"dimtp", 0.0),
      realVar(L"dimtsz", 0.0),
      realVar(L"dimtvp", 0.0),
      textVar(L"dimtxsty", L"Standard"),
      realVar(L"dimtxt", 0.18),
      flag(L"dimupt", 0),

      // The session and the drawing file.
      flag(L"cmdecho", 1),
      shortVar(L"expert", 0, 0, 5),
      flag(L"filedia", 1),
      flag(L"cmddia", 1),
      shortVar(L"menuecho", 0, 0, 15),
      flag(L"nomutt", 0),
      shortVar(L"cmdactive", 0, 0, 255, kReadOnly),
      shortVar(L"errno", 0, SHRT_MIN, SHRT_MAX),
      realVar(L"cdate", 0.0, kReadOnly),
      realVar(L"date", 0.0, kReadOnly),
      longVar(L"millisecs", 0, kReadOnly),
      textVar(L"acadprefix", L"", kReadOnly),
      // The release the add-on is built for; the program and product are this host.
      textVar(L"acadver", L"25.0", kReadOnly),
      textVar(L"product", L"zyn3", kReadOnly),
      textVar(L"program", L"zyn3", kReadOnly),
      textVar(L"platform", L"", kReadOnly),
      textVar(L"loginname", L"", kReadOnly),
      textVar(L"tempprefix", L"", kReadOnly),
      textVar(L"dwgprefix", L"", kReadOnly),
      textVar(L"dwgname", L"Drawing1.dwg", kReadOnly),
      shortVar(L"dwgtitled", 0, 0, 1, kReadOnly),
      // The layout shown: the host draws in model space only.
      textVar(L"ctab", L"Model"),
      // Inches, as the imperial template has them.
      shortVar(L"insunits", 1, 0, 24),
      shortVar(L"dbmod", 0, 0, 255, kReadOnly),
  };
  // Variables kept for the user's programs, five of each kind.
  static const wchar_t* const kUser[][3] = {{L"users1", L"useri1", L"userr1"}, {L"users2", L"useri2", L"userr2"},
                                            {L"users3", L"useri3", L"userr3"}, {L"users4", L"useri4", L"userr4"},
                                            {L"users5", L"useri5", L"userr5"}};
  for (const auto& names : kUser) {
    v.push_back(textVar(names[0], L""));
    v.push_back(shortVar(names[1], 0, SHRT_MIN, SHRT_MAX));
    v.push_back(realVar(names[2], 0.0));
  }
  return v;
}

}  // namespace zyn

// Entities to primitives: each type's geometry, block references through their transform,
// texts through the SHX layout.
#include "io/drawing_picture.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <numbers>
#include <map>
#include <optional>
#include <set>

#include "db/curves.h"
#include "db/entities/entity_type.h"
#include "db/ocs.h"
#include "db/vector3.h"
#include "io/hatch_pattern.h"
#include "io/hatch_picture.h"
#include "io/mtext_lines.h"
#include "io/picture_clip.h"
#include "io/shx_text.h"
#include "io/smooth_curves.h"
#include "platform/utf8.h"

namespace zyn::io {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxBlockDepth = 16;  // a block that contains itself is drawn this deep at most
// A circle or arc beyond this (radius or centre) has no picture a double can hold: the area
// around it would overflow, and so would the number of steps that draw it.
constexpr double kLargestCoordinate = 1e100;
constexpr size_t kMaxHatchSegments = 200000;  // a pattern finer than this is drawn as its outline

// x' = a x + b y + c, y' = d x + e y + f
struct Affine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;

  PicturePoint apply(double x, double y) const { return {a * x + b * y + c, d * x + e * y + f}; }
  Affine then(const Affine& o) const {  // this first, then o
    return {o.a * a + o.b * d, o.a * b + o.b * e, o.a * c + o.b * f + o.c,
            o.d * a + o.e * d, o.d * b + o.e * e, o.d * c + o.e * f + o.f};
  }
  double det() const { return a * e - b * d; }
  // Angles and circles survive: a rotation with one scale, maybe mirrored.
  bool conformal() const {
    double tol = 1e-9 * (std::fabs(a) + std::fabs(b) + std::fabs(d) + std::fabs(e));
    return (std::fabs(a - e) <= tol && std::fabs(b + d) <= tol) || (std::fabs(a + e) <= tol && std::fabs(b - d) <= tol);
  }
  double scale() const { return std::sqrt(std::fabs(det())); }
  static Affine translate(double x, double y) { return {1, 0, x, 0, 1, y}; }
  static Affine rotate(double r) { return {std::cos(r), -std::sin(r), 0, std::sin(r), std::cos(r), 0}; }
  static Affine scaling(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
};

const db::Point3* pointOf(const db::Object& o, int code) {
  const db::Group* g = o.find(code);
  return g ? g->point() : nullptr;
}

// The entity's own coordinate system seen from above: its x and y axes in the world, z dropped.
Affine objectSystem(const db::Object& e) {
  db::Point3 ax, ay;
  db::ocsAxes(db::extrusionOf(e), ax, ay);
  return {ax.x, ay.x, 0, ax.y, ay.y, 0};
}

// Whether an arc's plane is the world's XY plane, where it stays a circular arc seen from above.
bool inPlan(const db::CurvePiece& p) { return std::fabs(p.u.z) < 1e-12 && std::fabs(p.v.z) < 1e-12; }

// The piece's vertices up to (not including) where it ends: a bulged vertex for an arc in plan,
// halved when asked, so that each bulge stays finite; points along an arc seen at a slant.
void appendPiece(std::vector<PathVertex>& out, const db::CurvePiece& p, bool halves) {
  const db::Point3 from = p.first();
  if (!p.arc) {
    out.push_back({from.x, from.y, 0});
    return;
  }
  const double direction = p.reversed ? -1 : 1;
  const double begin = p.reversed ? p.start + p.span : p.start;
  if (inPlan(p)) {
    const double turn = db::cross(p.u, p.v).z > 0 ? direction : -direction;  // seen from above
    if (!halves) {
      out.push_back({from.x, from.y, turn * std::tan(p.span / 4)});
      return;
    }
    const double b = turn * std::tan(p.span / 8);
    const db::Point3 mid = p.at(begin + direction * p.span / 2);
    out.push_back({from.x, from.y, b});
    out.push_back({mid.x, mid.y, b});
    return;
  }
  const int steps = std::max(1, static_cast<int>(std::ceil(p.span / (kPi / 36))));
  for (int i = 0; i < steps; ++i) {
    const db::Point3 q = p.at(begin + direction * p.span * i / steps);
    out.push_back({q.x, q.y, 0});
  }
}

// Points along a bulged segment, for transforms that do not keep circles round.
void appendBulgePoints(std::vector<PathVertex>& out, const PathVertex& p, const PathVertex& q) {
  double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
  double sweep = 4.0 * std::atan(p.bulge);
  int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 36))));
  double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  double toCentre = radius * std::cos(sweep / 2.0) * (sweep > 0 ? 1.0 : -1.0);
  double cx = (p.x + q.x) / 2 - dy / chord * toCentre, cy = (p.y + q.y) / 2 + dx / chord * toCentre;
  double start = std::atan2(p.y - cy, p.x - cx);
  for (int i = 1; i < pieces; ++i) {
    double ang = start + sweep * i / pieces;
    out.push_back({cx + radius * std::cos(ang), cy + radius * std::sin(ang), 0.0});
  }
}

bool isTrueTypeFile(const std::wstring& file) {
  size_t dot = file.find_last_of(L'.');
  if (dot == std::wstring::npos) return false;
  std::wstring ext = file.substr(dot + 1);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return ext == L"ttf" || ext == L"ttc" || ext == L"otf";
}

std::string stem(const std::wstring& file) {
  size_t slash = file.find_last_of(L"/\\");
  std::wstring name = slash == std::wstring::npos ? file : file.substr(slash + 1);
  size_t dot = name.find_last_of(L'.');
  return toUtf8(dot == std::wstring::npos ? name : name.substr(0, dot));
}

struct Drawer {
  Drawer(const db::Database& database, FontCache& cache, const DrawingPictureOptions& settings)
      : db(database), fonts(cache), options(settings) {}
  const db::Database& db;
  FontCache& fonts;
  const DrawingPictureOptions& options;
  Picture picture;
  std::set<std::wstring> undrawnTypes;
  size_t visits = 0;
  bool full = false;
  bool inViewport = false;             // drawing model space through a paper-space viewport
  std::set<const db::Object*> frozenHere;  // layer records the viewport freezes

  bool overBudget() {
    if (!full && (picture.primitives.size() >= options.maxPrimitives || visits >= options.maxEntityVisits)) {
      full = true;
      picture.addProblem("the drawing is too large to draw whole (its blocks nest too many references); drawn in part");
    }
    return full;
  }

  // --- colours and visibility ---
  const db::Object* layer(const db::Object& e) {
    db::ObjectId id = db.findRecord(db::TableKind::Layer, e.text(8));
    return id ? db.get(id) : nullptr;
  }
  bool visible(const db::Object& e) {
    if (e.isErased() || e.integer(60, 0) == 1) return false;
    const db::Object* l = layer(e);
    if (!l) return true;
    if (frozenHere.count(l)) return false;
    return l->integer(62, 7) >= 0 && (l->integer(70, 0) & 1) == 0;
  }
  int colourOf(const db::Object& e, int blockColour) {
    int c = e.integer(62, 256);
    if (c == 0) return blockColour;
    if (c >= 1 && c <= 255) return c;
    const db::Object* l = layer(e);
    int lc = l ? std::abs(l->integer(62, 7)) : 7;
    return lc >= 1 && lc <= 255 ? lc : 7;
  }

  // --- output through the transform ---
  void emit(Primitive p, const Affine& t) {
    bool round = t.conformal();
    bool mirrored = t.det() < 0;
    if (p.kind == PrimitiveKind::Circle && !round) {
      PathVertex c = p.vertices[0];
      p.kind = PrimitiveKind::Path;
      p.closed = true;
      p.vertices = {{c.x + p.radius, c.y, 1.0}, {c.x - p.radius, c.y, 1.0}};
    }
    if (p.kind == PrimitiveKind::Path && !round) {
      std::vector<PathVertex> flat;
      size_t n = p.vertices.size();
      for (size_t i = 0; i < n; ++i) {
        flat.push_back({p.vertices[i].x, p.vertices[i].y, 0.0});
        bool last = i + 1 == n;
        if (p.vertices[i].bulge != 0.0 && (!last || p.closed))
          appendBulgePoints(flat, p.vertices[i], p.vertices[last ? 0 : i + 1]);
      }
      p.vertices = std::move(flat);
    }
    for (PathVertex& v : p.vertices) {
      PicturePoint q = t.apply(v.x, v.y);
      v.x = q.x, v.y = q.y;
      if (mirrored) v.bulge = -v.bulge;
    }
    if (p.kind == PrimitiveKind::Circle) p.radius *= t.scale();
    picture.primitives.push_back(std::move(p));
  }
  Primitive make(PrimitiveKind kind, int colour, const std::wstring& type) {
    Primitive p;
    p.kind = kind;
    p.colour = colour;
    p.source.assign(type.begin(), type.end());
    return p;
  }

  // --- entity types ---
  // A line, circle, arc or polyline: the database's pieces in the WCS (the block's coordinates),
  // seen from above.
  void curves(const db::Object& e, int colour, const Affine& t) {
    const std::wstring& type = e.type();
    if (type == L"POLYLINE" && (e.integer(70) & (16 | 64))) return mesh(e, colour, t);
    std::vector<db::CurvePiece> pieces;
    if (!db::entityCurves(db, e, pieces) || pieces.empty()) return;
    for (const db::CurvePiece& piece : pieces)
      if (piece.arc && !drawable(piece.centre, piece.radius, type)) return;
    const db::CurvePiece& first = pieces.front();
    if (type == L"CIRCLE" && inPlan(first)) {
      Primitive p = make(PrimitiveKind::Circle, colour, type);
      p.vertices = {{first.centre.x, first.centre.y, 0}};
      p.radius = first.radius;
      emit(std::move(p), t);
      return;
    }
    const bool polyline = type == L"LWPOLYLINE" || type == L"POLYLINE";
    Primitive p = make(PrimitiveKind::Path, colour, type);
    p.closed = type == L"CIRCLE" || (polyline && (e.integer(70) & 1));
    for (const db::CurvePiece& piece : pieces) appendPiece(p.vertices, piece, type == L"ARC");
    // A polyline of one vertex is that vertex; anything open ends where its last piece ends.
    const bool single = polyline && pieces.size() == 1 && !first.arc && first.a == first.b;
    if (!p.closed && !single) {
      const db::Point3 end = pieces.back().last();
      p.vertices.push_back({end.x, end.y, 0});
    }
    emit(std::move(p), t);
  }
  void point(const db::Object& e, int colour, const Affine& t) {
    const db::Point3* at = pointOf(e, 10);
    if (!at) return;
    Primitive p = make(PrimitiveKind::Dot, colour, e.type());
    p.vertices = {{at->x, at->y, 0}};
    emit(std::move(p), t);
  }
  void solid(const db::Object& e, int colour, const Affine& t) {
    const db::Point3 *p1 = pointOf(e, 10), *p2 = pointOf(e, 11), *p3 = pointOf(e, 12), *p4 = pointOf(e, 13);
    if (!p1 || !p2 || !p3) return;
    // The corners go 1, 2, 4, 3 around the outline: the third and fourth make the far edge.
    Primitive p = make(PrimitiveKind::Fill, colour, e.type());
    p.vertices = {{p1->x, p1->y, 0}, {p2->x, p2->y, 0}};
    if (p4 && !(*p4 == *p3)) p.vertices.push_back({p4->x, p4->y, 0});
    p.vertices.push_back({p3->x, p3->y, 0});
    emit(std::move(p), t);
  }

  // --- texts ---
  struct LaidText {
    ShxText text;
    bool haveFont = false;
    std::string family;  // drawn in this system font instead of strokes
    bool bold = false, italic = false;  // its faces, as the style's xdata asks
    std::string utf8;
    double advance = 0;  // text units
  };
  std::set<std::wstring> warnedStyles;

  // The system font for a text whose own font is missing or a TrueType font, said once a style.
  // The family wanted is the style's own (its xdata) or its TrueType file's name.
  bool laySystemText(const std::wstring& contents, const db::Object* style, const std::wstring& fontFile,
                     const std::string& wanted, LaidText& out) {
    SystemFonts& system = fonts.systemFonts();
    out.utf8 = toUtf8(expandTextCodes(contents));
    out.family = system.familyFor(wanted, out.utf8);
    if (out.family.empty()) return false;
    out.advance = system.width(out.family, out.utf8);
    const std::wstring styleName = style ? style->name() : L"Standard";
    // A TrueType file's name is often its family without spaces (DejaVuSans.ttf).
    auto bare = [](std::string name) {
      name = lowerAscii(name);
      std::erase(name, ' ');
      return name;
    };
    const bool exact = !wanted.empty() && bare(out.family) == bare(wanted);
    if (!exact && warnedStyles.insert(styleName).second)
      picture.addProblem("text in style " + toUtf8(styleName) + " drawn with system font " + out.family + ": font " +
                         toUtf8(fontFile) + " not found");
    return true;
  }

  // The family of a TrueType style as other programs keep it: the first text (1000) of the
  // style's ACAD xdata; its flags (1071) ask for the bold (0x2000000) and italic (0x1000000)
  // faces.
  struct XdataFont {
    std::wstring family;
    bool bold = false, italic = false;
  };
  static XdataFont fontInXdata(const db::Object* style) {
    const db::XdataApp* acad = style ? style->findXdata(L"ACAD") : nullptr;
    XdataFont font;
    if (!acad) return font;
    for (const db::Group& g : acad->groups) {
      if (g.code == 1000 && g.str() && font.family.empty()) font.family = *g.str();
      if (g.code == 1071) {
        font.bold = (g.integer() & 0x2000000) != 0;
        font.italic = (g.integer() & 0x1000000) != 0;
      }
    }
    return font;
  }

  LaidText layText(const std::wstring& contents, const db::Object* style) {
    ShxTextFonts f;
    f.codepage = options.codepage;
    const XdataFont styleFont = fontInXdata(style);
    const std::wstring& family = styleFont.family;
    std::wstring fontFile = style ? style->text(3) : L"txt";
    std::wstring bigFile = style ? style->text(4) : L"";
    if (fontFile.empty()) fontFile = family.empty() ? L"txt" : family;
    LaidText out;
    const bool trueType = isTrueTypeFile(fontFile) || (!family.empty() && fontFile == family);
    if (!trueType) f.small = fonts.find(fontFile, picture.problems, false);
    if (f.small && !bigFile.empty()) f.big = fonts.find(bigFile, picture.problems, false);
    const bool bigMissing = !bigFile.empty() && !f.big;
    if (!f.small || bigMissing) {
      std::wstring missing = !f.small ? fontFile : bigFile;
      if (!trueType && missing.find(L'.') == std::wstring::npos) missing += L".shx";
      const std::string wanted = !trueType ? std::string() : !family.empty() ? toUtf8(family) : stem(fontFile);
      out.bold = styleFont.bold, out.italic = styleFont.italic;
      if (laySystemText(contents, style, missing, wanted, out)) return out;
      // Without any font a text is a box one height high and a height long per character.
      out.advance = static_cast<double>(expandTextCodes(contents).size());
      return out;
    }
    out.haveFont = true;
    bool vertical = style && (style->integer(70, 0) & 4);  // a style of vertical text
    out.text = layoutShxText(contents, f, vertical);
    for (const std::string& p : out.text.problems) picture.addProblem(p);
    out.advance = out.text.end.x;
    return out;
  }

  void drawLaid(const LaidText& laid, const Affine& local, int colour, const std::wstring& type) {
    if (!laid.family.empty()) {
      // The text units' axes in the drawing give the baseline's direction, the width and height.
      // The up axis splits into a part across the baseline (the height, its side telling a
      // mirrored text) and a part along it (the slant).
      const PicturePoint o = local.apply(0, 0), x = local.apply(1, 0), y = local.apply(0, 1);
      const double xl = std::hypot(x.x - o.x, x.y - o.y);
      if (!(xl > 0)) return;
      const double ux = (x.x - o.x) / xl, uy = (x.y - o.y) / xl, vx = y.x - o.x, vy = y.y - o.y;
      const double across = ux * vy - uy * vx, along = ux * vx + uy * vy;
      Primitive p = make(PrimitiveKind::Text, colour, type);
      p.vertices = {{o.x, o.y, 0}};
      p.text.text = laid.utf8;
      p.text.fontFamily = laid.family;
      p.text.bold = laid.bold;
      p.text.italic = laid.italic;
      p.text.height = std::fabs(across);
      p.text.width = laid.advance * xl;
      p.text.rotation = std::atan2(uy, ux);
      p.text.widthFactor = across != 0 ? xl / std::fabs(across) : 1;
      p.text.slant = across != 0 ? along / std::fabs(across) : 0;
      p.text.upsideDown = across < 0;
      picture.primitives.push_back(std::move(p));
      return;
    }
    if (!laid.haveFont) {
      Primitive box = make(PrimitiveKind::Path, colour, type);
      box.vertices = {{0, 0, 0}, {laid.advance, 0, 0}, {laid.advance, 1, 0}, {0, 1, 0}};
      box.closed = true;
      emit(std::move(box), local);
      return;
    }
    for (const ShxStroke& s : laid.text.strokes) {
      Primitive p = make(PrimitiveKind::Path, colour, type);
      for (const PicturePoint& q : s.points) p.vertices.push_back({q.x, q.y, 0});
      emit(std::move(p), local);
    }
  }

  const db::Object* styleOf(const db::Object& e) {
    db::ObjectId id = db.findRecord(db::TableKind::TextStyle, e.text(7));
    if (!id) id = db.findRecord(db::TableKind::TextStyle, L"Standard");
    return id ? db.get(id) : nullptr;
  }

  void text(const db::Object& e, int colour, const Affine& t) {
    if (e.type() == L"ATTRIB" && (e.integer(70, 0) & 1)) return;  // an invisible attribute
    const db::Point3* at = pointOf(e, 10);
    if (!at) return;
    std::wstring contents = e.text(1);
    const db::Object* style = styleOf(e);
    double height = e.real(40, 0);
    if (height <= 0 && style) height = style->real(40, 0);
    if (height <= 0) height = 2.5;
    double widthFactor = e.real(41, 1);
    if (widthFactor <= 0) widthFactor = 1;

    LaidText laid = layText(contents, style);
    double advance = laid.advance;

    // Text units (cap height 1, baseline y = 0) to the drawing: justification, size, slant,
    // mirroring, rotation, and the placement point.
    int horizontal = e.integer(72, 0);
    int vertical = e.integer(e.type() == L"TEXT" ? 73 : 74, 0);
    const db::Point3* align = pointOf(e, 11);
    double dx = 0, dy = 0;
    if (horizontal == 1 || horizontal == 4) dx = -advance / 2;
    if (horizontal == 2) dx = -advance;
    if (horizontal == 4 && vertical == 0) dy = -0.5;
    if (vertical == 1) dy = 1.0 / 3;  // the descender
    if (vertical == 2) dy = -0.5;
    if (vertical == 3) dy = -1.0;
    double rotation = e.angle(50);
    double sx = height * widthFactor, sy = height;
    PicturePoint base{at->x, at->y};
    // Any placement but left on the baseline is measured from the second point.
    bool justified = horizontal != 0 || vertical != 0;
    if (justified && align && horizontal != 3 && horizontal != 5) base = {align->x, align->y};
    if ((horizontal == 3 || horizontal == 5) && align && advance > 0) {
      // Aligned and fit texts span from the first point to the second.
      double span = std::hypot(align->x - at->x, align->y - at->y);
      rotation = std::atan2(align->y - at->y, align->x - at->x);
      sx = span / advance;
      if (horizontal == 3) sy = sx / widthFactor;
    }
    int generation = e.integer(71, 0);
    double mirrorX = (generation & 2) ? -1 : 1, mirrorY = (generation & 4) ? -1 : 1;
    double slant = std::tan(e.angle(51));
    Affine local = Affine::translate(dx, dy)
                       .then({1, slant, 0, 0, 1, 0})
                       .then(Affine::scaling(sx * mirrorX, sy * mirrorY))
                       .then(Affine::rotate(rotation))
                       .then(Affine::translate(base.x, base.y))
                       .then(t);
    drawLaid(laid, local, colour, e.type());
  }

  void insert(const db::Object& e, int colour, const Affine& t, const Affine& parent, int depth) {
    std::wstring name = e.text(2);
    db::ObjectId recordId = db.findRecord(db::TableKind::Block, name);
    const db::Object* record = recordId ? db.get(recordId) : nullptr;
    if (!record) {
      picture.addProblem("block " + toUtf8(name) + " is not defined; its references are not drawn");
    } else if (depth >= kMaxBlockDepth) {
      picture.addProblem("blocks nest too deep (a block that contains itself?); drawn " +
                         std::to_string(kMaxBlockDepth) + " levels deep");
    } else {
      const db::Object* begin = record->blockBegin ? db.get(record->blockBegin) : nullptr;
      const db::Point3* basePoint = begin ? pointOf(*begin, 10) : nullptr;
      db::Point3 base = basePoint ? *basePoint : db::Point3{};
      const db::Point3* at = pointOf(e, 10);
      db::Point3 ins = at ? *at : db::Point3{};
      double sx = e.real(41, 1), sy = e.real(42, 1), rot = e.angle(50);
      int columns = std::max(1, int(e.integer(70, 1))), rows = std::max(1, int(e.integer(71, 1)));
      double colGap = e.real(44, 0), rowGap = e.real(45, 0);
      // A huge array is a broken file more often than a drawing; it is drawn in part.
      if (static_cast<long>(columns) * rows > 10000) {
        picture.addProblem("a block reference's array is larger than 10000 copies; drawn in part");
        columns = std::min(columns, 100), rows = std::min(rows, 100);
      }
      for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
          Affine m = Affine::translate(-base.x, -base.y)
                         .then(Affine::scaling(sx, sy))
                         .then(Affine::translate(col * colGap, row * rowGap))
                         .then(Affine::rotate(rot))
                         .then(Affine::translate(ins.x, ins.y))
                         .then(t);
          for (db::ObjectId id : record->children()) {
            if (const db::Object* child = db.get(id)) entity(*child, colour, m, depth + 1);
          }
        }
      }
    }
    // Attributes are placed in the drawing already.
    for (db::ObjectId id : e.children()) {
      const db::Object* a = db.get(id);
      if (a && a->type() == L"ATTRIB") entity(*a, colour, parent, depth);
    }
  }

  // A dimension's picture is its anonymous block, already in place.
  void dimension(const db::Object& e, int colour, const Affine& t, int depth) {
    db::ObjectId recordId = db.findRecord(db::TableKind::Block, e.text(2));
    const db::Object* record = recordId ? db.get(recordId) : nullptr;
    if (!record) {
      undrawnTypes.insert(L"DIMENSION without its block");
      return;
    }
    if (depth >= kMaxBlockDepth) return;
    for (db::ObjectId id : record->children())
      if (const db::Object* child = db.get(id)) entity(*child, colour, t, depth + 1);
  }

  // The paragraph in lines no wider than width (text units); a piece wider than that alone
  // keeps a line of its own.
  std::vector<std::wstring> wrapped(const std::wstring& paragraph, double width, const db::Object* style) {
    if (width <= 0) return {paragraph};
    std::vector<std::wstring> lines;
    std::wstring line;
    for (const std::wstring& piece : wrapPieces(paragraph)) {
      std::wstring longer = line + piece;
      if (!line.empty() && layText(longer, style).advance > width) {
        lines.push_back(line);
        size_t keep = piece.find_first_not_of(L' ');
        line = keep == std::wstring::npos ? std::wstring() : piece.substr(keep);
      } else {
        line = std::move(longer);
      }
    }
    lines.push_back(line);
    return lines;
  }

  // The columns of a multiline text (its embedded object): their count, width and gap.
  struct MtextColumns {
    int count = 1;
    double width = 0, gutter = 0, height = 0;
  };
  static MtextColumns columnsOf(const db::Object& e) {
    MtextColumns c;
    const db::Groups& body = e.body();
    size_t i = 0;
    while (i < body.size() && !(body[i].code == 101)) ++i;
    c.height = e.real(46, 0);
    for (; i < body.size(); ++i) {
      if (body[i].code == 72) c.count = std::max<int>(1, int(body[i].integer()));
      if (body[i].code == 44) c.width = body[i].real();
      if (body[i].code == 45) c.gutter = body[i].real();
    }
    return c;
  }

  void mtext(const db::Object& e, int colour, const Affine& t) {
    const db::Point3* at = pointOf(e, 10);
    if (!at) return;
    std::wstring raw;
    for (const db::Group& g : e.body())
      if ((g.code == 3 || g.code == 1) && g.str()) raw += *g.str();  // the chunks come before group 1
    MtextLines text = plainMtextLines(raw);
    const db::Object* style = styleOf(e);
    double height = e.real(40, 0);
    if (height <= 0 && style) height = style->real(40, 0);
    if (height <= 0) height = 2.5;
    double rotation = e.real(50, 0);  // radians in this entity
    if (const db::Point3* dir = pointOf(e, 11); dir && (dir->x != 0 || dir->y != 0))
      rotation = std::atan2(dir->y, dir->x);
    MtextColumns columns = columnsOf(e);
    const double boxWidth = columns.width > 0 ? columns.width : e.real(41, 0);
    // Paragraphs wrapped to the box's width; each line keeps the column it begins.
    struct Line {
      std::wstring text;
      int column = 0;
    };
    std::vector<Line> lines;
    int column = 0;
    for (size_t i = 0; i < text.lines.size(); ++i) {
      if (std::find(text.columnStarts.begin(), text.columnStarts.end(), i) != text.columnStarts.end())
        column = std::min(column + 1, columns.count - 1);
      for (std::wstring& l : wrapped(text.lines[i], boxWidth / height, style)) lines.push_back({std::move(l), column});
    }
    // Lines are 5/3 of the height apart; the first line's capitals touch the top. A column of
    // a given height that is full passes its next line on to the next column.
    constexpr double kLineSpacing = 5.0 / 3.0;
    const int perColumn = columns.count > 1 && columns.height > 0
                              ? std::max(1, int(std::floor((columns.height / height - 1) / kLineSpacing)) + 1)
                              : 0;
    std::vector<int> rowOf(lines.size());
    std::vector<int> rowsIn(columns.count, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) lines[i].column = std::max(lines[i].column, lines[i - 1].column);
      if (perColumn && rowsIn[lines[i].column] >= perColumn && lines[i].column + 1 < columns.count) ++lines[i].column;
      rowOf[i] = rowsIn[lines[i].column]++;
    }
    int attachment = std::clamp(int(e.integer(71, 1)), 1, 9);
    int horizontal = (attachment - 1) % 3, vertical = (attachment - 1) / 3;  // 0 left/top .. 2 right/bottom
    int tallest = *std::max_element(rowsIn.begin(), rowsIn.end());
    double block = 1 + (std::max(tallest, 1) - 1) * kLineSpacing;
    double top = vertical == 0 ? 0 : vertical == 1 ? block / 2 : block;
    Affine place = Affine::scaling(height, height)
                       .then(Affine::rotate(rotation))
                       .then(Affine::translate(at->x, at->y))
                       .then(t);
    const double columnStep = (columns.width + columns.gutter) / height;
    for (size_t i = 0; i < lines.size(); ++i) {
      LaidText laid = layText(lines[i].text, style);
      double dx = horizontal == 0 ? 0 : horizontal == 1 ? -laid.advance / 2 : -laid.advance;
      dx += lines[i].column * columnStep;
      double dy = top - 1 - rowOf[i] * kLineSpacing;
      drawLaid(laid, Affine::translate(dx, dy).then(place), colour, e.type());
    }
  }

  // --- areas, smooth curves and the rest ---
  void polygonPath(const std::vector<db::Point3>& points, bool closed, int colour, const std::wstring& type,
                   const Affine& t) {
    if (points.size() < 2) return;
    Primitive p = make(PrimitiveKind::Path, colour, type);
    for (const db::Point3& q : points) p.vertices.push_back({q.x, q.y, 0});
    p.closed = closed;
    emit(std::move(p), t);
  }

  const std::map<std::string, HatchPattern>& patterns() {
    if (!patternsRead) {
      patternsRead = true;
      if (!options.patternText.empty()) loadedPatterns = parsePatternFile(options.patternText, picture.problems);
    }
    return loadedPatterns;
  }
  bool patternsRead = false;
  std::map<std::string, HatchPattern> loadedPatterns;

  void hatch(const db::Object& e, int colour, const Affine& t) {
    std::vector<std::string> problems;
    for (Primitive& p : hatchPrimitives(e, colour, patterns(), kMaxHatchSegments, problems)) emit(std::move(p), t);
    for (const std::string& problem : problems) picture.addProblem(problem);
  }

  bool drawable(const db::Point3& centre, double radius, const std::wstring& type) {
    const double far = std::max({std::fabs(centre.x), std::fabs(centre.y), std::fabs(centre.z), std::fabs(radius)});
    if (far <= kLargestCoordinate) return true;  // NaN fails too
    if (hugeTypes.insert(type).second)
      picture.addProblem("entities of type " + toUtf8(type) +
                         " too large to draw (a radius or centre beyond 1e100) are left out");
    return false;
  }
  std::set<std::wstring> hugeTypes;

  void ellipse(const db::Object& e, int colour, const Affine& t) {
    const db::Point3 centre = e.point(10), major = e.point(11);
    if (!drawable(centre, db::length(major), e.type())) return;
    const double ratio = e.real(40, 1);
    const double start = e.real(41, 0), end = e.real(42, 2 * kPi);
    const bool full = std::fabs(end - start - 2 * kPi) < 1e-9 || std::fabs(end - start) < 1e-12;
    std::vector<db::Point3> points = ellipsePoints(centre, major, e.point(210, {0, 0, 1}), ratio, start, end);
    if (full) points.pop_back();
    polygonPath(points, full, colour, e.type(), t);
  }

  void spline(const db::Object& e, int colour, const Affine& t) {
    std::vector<double> knots, weights;
    std::vector<db::Point3> control, fit;
    for (const db::Group& g : e.body()) {
      if (g.code == 40) knots.push_back(g.real());
      if (g.code == 41) weights.push_back(g.real());
      if (g.code == 10 && g.point()) control.push_back(*g.point());
      if (g.code == 11 && g.point()) fit.push_back(*g.point());
    }
    const int flags = int(e.integer(70, 0));
    std::vector<db::Point3> points;
    if (!nurbsPoints(int(e.integer(71, 3)), knots, control, weights, points)) {
      if (fit.size() < 2) {
        picture.addProblem("a SPLINE without a curve its knots or fit points define is left out");
        return;
      }
      points = fitPointCurve(fit, flags & 1);
    }
    polygonPath(points, false, colour, e.type(), t);
  }

  void leader(const db::Object& e, int colour, const Affine& t) {
    std::vector<db::Point3> v;
    for (const db::Group& g : e.body())
      if (g.code == 10 && g.point()) v.push_back(*g.point());
    if (v.size() < 2) return;
    polygonPath(v, false, colour, e.type(), t);
    if (e.integer(71, 1) == 0) return;
    // The arrowhead: a filled triangle on the first vertex, a third as wide as it is long,
    // 2.5 long or a third of the first segment when that is shorter.
    const db::Point3 along = v[1] - v[0];
    const double first = db::length(along);
    if (first <= 0) return;
    const double size = std::min(2.5, first / 3);
    const db::Point3 u = (1 / first) * along, n{-u.y, u.x, 0};
    const db::Point3 back = v[0] + size * u;
    Primitive p = make(PrimitiveKind::Fill, colour, e.type());
    for (const db::Point3& q : {v[0], back + (size / 6) * n, back - (size / 6) * n}) p.vertices.push_back({q.x, q.y, 0});
    emit(std::move(p), t);
  }

  void face(const db::Object& e, int colour, const Affine& t) {
    const db::Point3 c[4] = {e.point(10), e.point(11), e.point(12), e.point(13, e.point(12))};
    const int hidden = int(e.integer(70, 0));
    for (int i = 0; i < 4; ++i) {
      if (hidden & (1 << i)) continue;
      const db::Point3 &a = c[i], &b = c[(i + 1) % 4];
      if (a == b) continue;
      polygonPath({a, b}, false, colour, e.type(), t);
    }
  }

  // A polygon mesh (flag 16): M rows of N vertices joined along both; a polyface mesh (64):
  // its faces' visible edges.
  void mesh(const db::Object& e, int colour, const Affine& t) {
    std::vector<const db::Object*> vertices;
    for (db::ObjectId id : e.children())
      if (const db::Object* v = db.get(id); v && v->type() == L"VERTEX") vertices.push_back(v);
    const int flags = int(e.integer(70, 0));
    if (flags & 16) {
      const long m = e.integer(71, 0), n = e.integer(72, 0);
      if (m < 1 || n < 1 || static_cast<size_t>(m * n) > vertices.size()) return;
      auto at = [&](long i, long j) { return vertices[static_cast<size_t>(i * n + j)]->point(10); };
      for (long i = 0; i < m; ++i) {
        std::vector<db::Point3> row;
        for (long j = 0; j < n; ++j) row.push_back(at(i, j));
        polygonPath(row, flags & 32, colour, e.type(), t);
      }
      for (long j = 0; j < n; ++j) {
        std::vector<db::Point3> col;
        for (long i = 0; i < m; ++i) col.push_back(at(i, j));
        polygonPath(col, flags & 1, colour, e.type(), t);
      }
      return;
    }
    std::vector<db::Point3> positions;
    for (const db::Object* v : vertices)
      if ((v->integer(70, 0) & 192) == 192) positions.push_back(v->point(10));
    for (const db::Object* v : vertices) {
      if ((v->integer(70, 0) & 192) != 128) continue;
      std::vector<long> index;
      for (int code = 71; code <= 74; ++code)
        if (long k = static_cast<long>(v->integer(code, 0)); k != 0) index.push_back(k);
      for (size_t i = 0; i < index.size(); ++i) {
        if (index[i] < 0) continue;  // a negative index hides the edge that starts there
        const long a = index[i], b = std::labs(index[(i + 1) % index.size()]);
        if (a > long(positions.size()) || b > long(positions.size())) continue;
        polygonPath({positions[a - 1], positions[b - 1]}, false, colour, e.type(), t);
      }
    }
  }

  // Rays and construction lines are drawn once the rest is, through the area the rest covers.
  struct Infinite {
    db::Point3 base, direction;
    bool bothWays;
    int colour;
    std::wstring type;
    Affine t;
  };
  std::vector<Infinite> infinite;

  void drawInfinite() {
    std::optional<PictureBox> area = primitiveExtents(picture.primitives);
    for (const Infinite& l : infinite) {
      PicturePoint b = l.t.apply(l.base.x, l.base.y);
      PicturePoint f = l.t.apply(l.base.x + l.direction.x, l.base.y + l.direction.y);
      PictureBox box = area.value_or(PictureBox{b.x - 1, b.y - 1, b.x + 1, b.y + 1});
      box.minX = std::min(box.minX, b.x), box.maxX = std::max(box.maxX, b.x);
      box.minY = std::min(box.minY, b.y), box.maxY = std::max(box.maxY, b.y);
      const double dx = f.x - b.x, dy = f.y - b.y;
      if (dx == 0 && dy == 0) continue;  // seen end on
      // The parameters where the line leaves the box (Liang-Barsky).
      double t0 = l.bothWays ? -INFINITY : 0, t1 = INFINITY;
      auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        return t0 <= t1;
      };
      if (!clip(-dx, b.x - box.minX) || !clip(dx, box.maxX - b.x) || !clip(-dy, b.y - box.minY) ||
          !clip(dy, box.maxY - b.y))
        continue;
      Primitive p = make(PrimitiveKind::Path, l.colour, l.type);
      p.vertices = {{b.x + t0 * dx, b.y + t0 * dy, 0}, {b.x + t1 * dx, b.y + t1 * dy, 0}};
      picture.primitives.push_back(std::move(p));
    }
  }

  // An image's or a wipeout's outline: its clip boundary when it has one, else its frame.
  std::vector<db::Point3> imageOutline(const db::Object& e) {
    const db::Point3 origin = e.point(10), u = e.point(11), v = e.point(12), size = e.point(13, {1, 1, 0});
    std::vector<db::Point3> clip;
    for (const db::Group& g : e.body())
      if (g.code == 14 && g.point()) clip.push_back(*g.point());
    if (clip.size() == 2) clip = {clip[0], {clip[1].x, clip[0].y, 0}, clip[1], {clip[0].x, clip[1].y, 0}};
    std::vector<db::Point3> out;
    if (clip.size() >= 3) {
      // Clip points are pixels from the image's top left corner, pixel centres at whole numbers.
      const db::Point3 corner = origin + 0.5 * u - 0.5 * v;
      for (const db::Point3& c : clip) out.push_back(corner + c.x * u + (size.y - c.y) * v);
      return out;
    }
    return {origin, origin + size.x * u, origin + size.x * u + size.y * v, origin + size.y * v};
  }

  void wipeout(const db::Object& e, const Affine& t) {
    Primitive p = make(PrimitiveKind::Fill, kPageColour, e.type());
    for (const db::Point3& q : imageOutline(e)) p.vertices.push_back({q.x, q.y, 0});
    if (p.vertices.size() >= 3) emit(std::move(p), t);
  }

  void image(const db::Object& e, int colour, const Affine& t) {
    std::vector<db::Point3> frame = imageOutline(e);
    polygonPath(frame, true, colour, e.type(), t);
    const db::Object* def = nullptr;
    if (const db::Group* g = e.find(340)) def = db.byHandle(g->handle());
    std::wstring name = def ? def->text(1) : L"";
    if (name.empty()) return;
    size_t slash = name.find_last_of(L"/\\");
    if (slash != std::wstring::npos) name = name.substr(slash + 1);
    // The name along the bottom of the frame, a tenth of the frame high.
    const db::Point3 u = e.point(11), v = e.point(12), size = e.point(13, {1, 1, 0});
    const double h = db::length(size.y * v) / 10;
    if (h <= 0) return;
    const db::Point3 at = e.point(10) + (h / 2 / db::length(v)) * v + (h / 2 / db::length(u)) * u;
    LaidText laid = layText(name, styleOf(e));
    const double rotation = std::atan2(u.y, u.x);
    drawLaid(laid, Affine::scaling(h, h).then(Affine::rotate(rotation)).then(Affine::translate(at.x, at.y)).then(t),
             colour, e.type());
  }

  void viewport(const db::Object& e, int colour, const Affine& t) {
    if (e.integer(69, 0) == 1) return;  // the paper space's own view
    const db::Point3 c = e.point(10);
    const double w = e.real(40, 0) / 2, h = e.real(41, 0) / 2;
    if (w <= 0 || h <= 0) return;
    polygonPath({{c.x - w, c.y - h, 0}, {c.x + w, c.y - h, 0}, {c.x + w, c.y + h, 0}, {c.x - w, c.y + h, 0}}, true,
                colour, e.type(), t);
    if (!inViewport && !e.isErased() && e.integer(68, 1) != 0) modelInViewport(e, t);
  }

  // Model space as the viewport shows it: turned by the view's twist about the target, scaled so
  // that the view's height fills the viewport's, the view centre on the viewport's centre, and
  // cut to the viewport's frame. Layers the viewport freezes are left out.
  void modelInViewport(const db::Object& e, const Affine& t) {
    const db::Object* model = db.get(db.modelSpace());
    const double viewHeight = e.real(45, 0), paperHeight = e.real(41, 0), paperWidth = e.real(40, 0);
    if (!model || !(viewHeight > 0)) return;
    const db::Point3 c = e.point(10), viewCentre = e.point(12), target = e.point(17);
    const db::Point3 direction = e.point(16, {0, 0, 1});
    if (std::fabs(direction.x) > 1e-12 || std::fabs(direction.y) > 1e-12)
      picture.addProblem("a viewport that looks at model space from the side is drawn as seen from above");
    const double scale = paperHeight / viewHeight;
    const Affine view = Affine::translate(-target.x, -target.y)
                            .then(Affine::rotate(e.real(51, 0) * kPi / 180))  // kept in the file's degrees
                            .then(Affine::translate(-viewCentre.x, -viewCentre.y))
                            .then(Affine::scaling(scale, scale))
                            .then(Affine::translate(c.x, c.y))
                            .then(t);
    Drawer inside(db, fonts, options);
    inside.inViewport = true;
    for (const db::Group& g : e.body()) {
      if (g.code != 331 && g.code != 341) continue;
      if (const db::Object* frozen = db.byHandle(g.handle()); frozen && frozen->type() == L"LAYER")
        inside.frozenHere.insert(frozen);
    }
    for (db::ObjectId id : model->children())
      if (const db::Object* m = db.get(id)) inside.entity(*m, 7, view, 0);
    inside.drawInfinite();
    const PicturePoint lo = t.apply(c.x - paperWidth / 2, c.y - paperHeight / 2);
    const PicturePoint hi = t.apply(c.x + paperWidth / 2, c.y + paperHeight / 2);
    const PictureBox frame{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
    for (const Primitive& p : inside.picture.primitives) clipToBox(p, frame, picture.primitives);
    for (const std::string& problem : inside.picture.problems) picture.addProblem(problem);
    undrawnTypes.insert(inside.undrawnTypes.begin(), inside.undrawnTypes.end());
  }

  void entity(const db::Object& e, int blockColour, const Affine& parent, int depth) {
    ++visits;
    if (overBudget() || !visible(e)) return;
    int colour = colourOf(e, blockColour);
    const std::wstring& type = e.type();
    if (type == L"LINE" || type == L"CIRCLE" || type == L"ARC" || type == L"LWPOLYLINE" || type == L"POLYLINE") {
      curves(e, colour, parent);
      return;
    }
    // Types whose points are in the WCS.
    if (type == L"ELLIPSE") return ellipse(e, colour, parent);
    if (type == L"SPLINE") return spline(e, colour, parent);
    if (type == L"LEADER") return leader(e, colour, parent);
    if (type == L"3DFACE") return face(e, colour, parent);
    if (type == L"WIPEOUT") return wipeout(e, parent);
    if (type == L"IMAGE") return image(e, colour, parent);
    if (type == L"VIEWPORT") return viewport(e, colour, parent);
    if (type == L"RAY" || type == L"XLINE") {
      infinite.push_back({e.point(10), e.point(11), type == L"XLINE", colour, type, parent});
      return;
    }
    // The rest are drawn in their own system, or in the world's as the type keeps its points.
    Affine t = db::pointsInObjectSystem(db, e) ? objectSystem(e).then(parent) : parent;
    if (type == L"POINT") point(e, colour, t);
    else if (type == L"SOLID") solid(e, colour, t);
    else if (type == L"TEXT" || type == L"ATTRIB") text(e, colour, t);
    else if (type == L"MTEXT") mtext(e, colour, t);
    else if (type == L"INSERT") insert(e, colour, t, parent, depth);
    else if (type == L"DIMENSION") dimension(e, colour, t, depth);
    else if (type == L"HATCH") hatch(e, colour, t);
    else if (type == L"ATTDEF" || type == L"SEQEND" || type == L"VERTEX" || type == L"BLOCK" || type == L"ENDBLK") return;
    else undrawnTypes.insert(type);
  }
};

}  // namespace

Picture drawingPicture(const db::Database& db, FontCache& fonts, const DrawingPictureOptions& options) {
  Drawer d(db, fonts, options);
  const db::Object* model = db.get(db.modelSpace());
  const db::Object* paper = db.get(db.paperSpace());
  bool usePaper = options.space == DrawingSpace::Paper;
  if (options.space == DrawingSpace::Either && paper && !paper->children().empty()) {
    const db::Groups* tilemode = db.headerVariable(L"$TILEMODE");
    const bool paperCurrent = tilemode && !tilemode->empty() && tilemode->front().integer() == 0;
    usePaper = paperCurrent || !model || model->children().empty();
  }
  if (const db::Object* space = usePaper ? paper : model) {
    for (db::ObjectId id : space->children()) {
      if (const db::Object* e = db.get(id)) d.entity(*e, 7, Affine{}, 0);
    }
  }
  d.drawInfinite();
  for (const std::wstring& type : d.undrawnTypes)
    d.picture.addProblem("entities of type " + toUtf8(type) + " are not drawn");
  return std::move(d.picture);
}

}  // namespace zyn::io

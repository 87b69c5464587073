// Entities to primitives: each type's geometry, block references through their transform,
// texts through the SHX layout.
#include "io/drawing_picture.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <set>

#include "db/curves.h"
#include "db/entities/entity_type.h"
#include "db/ocs.h"
#include "db/vector3.h"
#include "io/shx_text.h"
#include "platform/utf8.h"

namespace zyn::io {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxBlockDepth = 16;  // a block that contains itself is drawn this deep at most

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

// The text of a multiline text without its formatting, one string a paragraph.
std::vector<std::wstring> plainMtextLines(const std::wstring& raw) {
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < raw.size(); ++i) {
    wchar_t c = raw[i];
    if (c == L'{' || c == L'}') continue;
    if (c != L'\\' || i + 1 >= raw.size()) {
      lines.back() += c;
      continue;
    }
    wchar_t code = raw[++i];
    switch (code) {
      case L'P': lines.emplace_back(); break;
      case L'~': lines.back() += L' '; break;
      case L'\\': case L'{': case L'}': lines.back() += code; break;
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': break;
      case L'S': {  // stacked text a^b, a/b, a#b: shown as a/b
        size_t end = raw.find(L';', i + 1);
        std::wstring stack = raw.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1);
        for (wchar_t& s : stack)
          if (s == L'^' || s == L'#') s = L'/';
        lines.back() += stack;
        i = end == std::wstring::npos ? raw.size() : end;
        break;
      }
      case L'U':  // \U+XXXX, a character by its code
        if (i + 5 < raw.size() && raw[i + 1] == L'+') {
          std::wstring hex = raw.substr(i + 2, 4);
          wchar_t* end = nullptr;
          unsigned long value = std::wcstoul(hex.c_str(), &end, 16);
          if (end && *end == 0 && hex.size() == 4) {
            lines.back() += static_cast<wchar_t>(value);
            i += 5;
          }
        }
        break;
      case L'A': case L'C': case L'c': case L'f': case L'F': case L'H': case L'Q': case L'T': case L'W':
      case L'p': {  // a setting such as \H2.5; or \fArial|b0; runs to its semicolon
        size_t end = raw.find(L';', i + 1);
        i = end == std::wstring::npos ? raw.size() : end;
        break;
      }
      default: break;
    }
  }
  return lines;
}

struct Drawer {
  const db::Database& db;
  FontCache& fonts;
  const DrawingPictureOptions& options;
  Picture picture;
  std::set<std::wstring> undrawnTypes;
  size_t visits = 0;
  bool full = false;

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
    if (type == L"POLYLINE" && (e.integer(70) & (16 | 64))) {  // meshes: not drawn as outlines
      undrawnTypes.insert(L"POLYLINE mesh");
      return;
    }
    std::vector<db::CurvePiece> pieces;
    if (!db::entityCurves(db, e, pieces) || pieces.empty()) return;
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
    double advance = 0;  // text units
  };

  LaidText layText(const std::wstring& contents, const db::Object* style) {
    ShxTextFonts f;
    f.codepage = options.codepage;
    std::wstring fontFile = style ? style->text(3) : L"txt";
    std::wstring bigFile = style ? style->text(4) : L"";
    if (fontFile.empty()) fontFile = L"txt";
    f.small = fonts.find(fontFile, picture.problems);
    if (!bigFile.empty()) f.big = fonts.find(bigFile, picture.problems);
    LaidText out;
    if (!f.small) {
      // Without its font a text is a box one height high and a height long per character.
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

  void mtext(const db::Object& e, int colour, const Affine& t) {
    const db::Point3* at = pointOf(e, 10);
    if (!at) return;
    std::wstring raw;
    for (const db::Group& g : e.body())
      if ((g.code == 3 || g.code == 1) && g.str()) raw += *g.str();  // the chunks come before group 1
    std::vector<std::wstring> lines = plainMtextLines(raw);
    const db::Object* style = styleOf(e);
    double height = e.real(40, 0);
    if (height <= 0 && style) height = style->real(40, 0);
    if (height <= 0) height = 2.5;
    double rotation = e.real(50, 0);  // radians in this entity
    if (const db::Point3* dir = pointOf(e, 11); dir && (dir->x != 0 || dir->y != 0))
      rotation = std::atan2(dir->y, dir->x);
    int attachment = std::clamp(int(e.integer(71, 1)), 1, 9);
    int column = (attachment - 1) % 3, row = (attachment - 1) / 3;  // 0 left/top .. 2 right/bottom
    // Lines are 5/3 of the height apart; the first line's capitals touch the top.
    constexpr double kLineSpacing = 5.0 / 3.0;
    double block = 1 + (lines.size() - 1) * kLineSpacing;
    double top = row == 0 ? 0 : row == 1 ? block / 2 : block;
    Affine place = Affine::scaling(height, height)
                       .then(Affine::rotate(rotation))
                       .then(Affine::translate(at->x, at->y))
                       .then(t);
    for (size_t i = 0; i < lines.size(); ++i) {
      LaidText laid = layText(lines[i], style);
      double dx = column == 0 ? 0 : column == 1 ? -laid.advance / 2 : -laid.advance;
      double dy = top - 1 - i * kLineSpacing;
      drawLaid(laid, Affine::translate(dx, dy).then(place), colour, e.type());
    }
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
    // The rest are drawn in their own system, or in the world's as the type keeps its points.
    Affine t = db::pointsInObjectSystem(db, e) ? objectSystem(e).then(parent) : parent;
    if (type == L"POINT") point(e, colour, t);
    else if (type == L"SOLID") solid(e, colour, t);
    else if (type == L"TEXT" || type == L"ATTRIB") text(e, colour, t);
    else if (type == L"MTEXT") mtext(e, colour, t);
    else if (type == L"INSERT") insert(e, colour, t, parent, depth);
    else if (type == L"DIMENSION") dimension(e, colour, t, depth);
    else if (type == L"ATTDEF" || type == L"SEQEND" || type == L"VERTEX" || type == L"BLOCK" || type == L"ENDBLK") return;
    else undrawnTypes.insert(type);
  }
};

}  // namespace

Picture drawingPicture(const db::Database& db, FontCache& fonts, const DrawingPictureOptions& options) {
  Drawer d{db, fonts, options, {}, {}};
  const db::Object* model = db.get(db.modelSpace());
  if (model) {
    for (db::ObjectId id : model->children()) {
      if (const db::Object* e = db.get(id)) d.entity(*e, 7, Affine{}, 0);
    }
  }
  for (const std::wstring& type : d.undrawnTypes)
    d.picture.addProblem("entities of type " + toUtf8(type) + " are not drawn");
  return std::move(d.picture);
}

}  // namespace zyn::io

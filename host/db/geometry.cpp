// Extents, intersections and transformations of the modelled entities.
#include "db/geometry.h"

#include <algorithm>
#include <cmath>

namespace zyn::db {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kTol = 1e-10;

Point3 add(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3 sub(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 mul(Point3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 cross(Point3 a, Point3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Point3 a) { return std::sqrt(dot(a, a)); }
Point3 unit(Point3 a) {
  double l = length(a);
  return l > 0 ? mul(a, 1 / l) : Point3{0, 0, 1};
}

double normAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

Point3 normalOf(const Object& o) { return unit(o.point(210, {0, 0, 1})); }

// A piece of a curve in the WCS: a segment, or an arc counter-clockwise from a0 to a1 seen from +Z.
struct Piece {
  bool arc = false;
  Point3 a, b;          // segment ends
  Point3 c;             // arc centre
  double r = 0, a0 = 0, a1 = kTwoPi;
  bool full = false;
};

bool isPlanarZ(const Point3& n) { return std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12; }

// An arc given in the entity system of a normal (along Z or against it) as a WCS piece.
Piece arcPiece(Point3 centre, double r, double a0, double a1, const Point3& normal, bool full) {
  Piece p;
  p.arc = true;
  p.c = ocsToWcs(centre, normal);
  p.r = std::fabs(r);
  p.full = full;
  if (normal.z >= 0) {
    p.a0 = normAngle(a0), p.a1 = normAngle(a1);
  } else {
    // Seen from +Z the system is mirrored in X: angles turn into pi - angle and run the other way.
    p.a0 = normAngle(kPi - a1), p.a1 = normAngle(kPi - a0);
  }
  return p;
}

// The arc of a bulge from p1 to p2 (entity system), as centre, radius and angles.
void bulgeArc(Point3 p1, Point3 p2, double bulge, Point3& centre, double& r, double& a0, double& a1) {
  Point3 chord = sub(p2, p1);
  double d = std::hypot(chord.x, chord.y);
  Point3 left{-chord.y / d, chord.x / d, 0};
  double h = d / 2 * (1 - bulge * bulge) / (2 * bulge);
  centre = add(add(p1, mul(chord, 0.5)), mul(left, h));
  centre.z = p1.z;
  r = std::hypot(p1.x - centre.x, p1.y - centre.y);
  double s = std::atan2(p1.y - centre.y, p1.x - centre.x), e = std::atan2(p2.y - centre.y, p2.x - centre.x);
  if (bulge > 0) a0 = s, a1 = e;
  else a0 = e, a1 = s;
}

struct Vertex {
  Point3 p;
  double bulge = 0;
};

void polylinePieces(const std::vector<Vertex>& v, bool closed, const Point3& normal, bool ocs,
                    std::vector<Piece>& out) {
  size_t n = v.size();
  size_t count = closed ? n : (n ? n - 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const Vertex& s = v[i];
    const Vertex& e = v[(i + 1) % n];
    Point3 ps = s.p, pe = e.p;
    if (std::fabs(s.bulge) < 1e-12 || (ps.x == pe.x && ps.y == pe.y)) {
      Piece p;
      p.a = ocs ? ocsToWcs(ps, normal) : ps;
      p.b = ocs ? ocsToWcs(pe, normal) : pe;
      out.push_back(p);
      continue;
    }
    Point3 c;
    double r, a0, a1;
    bulgeArc(ps, pe, s.bulge, c, r, a0, a1);
    out.push_back(arcPiece(c, r, a0, a1, normal, false));
  }
}

std::vector<Vertex> lwVertices(const Object& o) {
  std::vector<Vertex> v;
  double elevation = o.real(38);
  for (const Group& g : o.body()) {
    if (g.code == 10 && g.point()) v.push_back({{g.point()->x, g.point()->y, elevation}, 0});
    else if (g.code == 42 && !v.empty()) v.back().bulge = g.real();
  }
  return v;
}

std::vector<Vertex> oldVertices(const Database& db, const Object& o) {
  std::vector<Vertex> v;
  for (ObjectId id : o.children()) {
    const Object* vertex = db.get(id);
    if (!vertex || vertex->isErased() || vertex->type() != L"VERTEX") continue;
    int flags = int(vertex->integer(70));
    if (flags & 16) continue;  // spline frame control points are not on the curve
    v.push_back({vertex->point(10), vertex->real(42)});
  }
  return v;
}

bool piecesOf(const Database& db, const Object& o, std::vector<Piece>& out) {
  const std::wstring& t = o.type();
  Point3 n = normalOf(o);
  if (t == L"LINE") {
    Piece p;
    p.a = o.point(10), p.b = o.point(11);
    out.push_back(p);
    return true;
  }
  if (t == L"CIRCLE" || t == L"ARC") {
    if (!isPlanarZ(n)) return false;
    bool full = t == L"CIRCLE";
    out.push_back(arcPiece(o.point(10), o.real(40), full ? 0 : o.real(50), full ? kTwoPi : o.real(51), n, full));
    return true;
  }
  if (t == L"LWPOLYLINE") {
    if (!isPlanarZ(n)) return false;
    polylinePieces(lwVertices(o), o.integer(70) & 1, n, true, out);
    return true;
  }
  if (t == L"POLYLINE") {
    int flags = int(o.integer(70));
    if (flags & (16 | 64)) return false;  // meshes
    bool threeD = flags & 8;
    if (!threeD && !isPlanarZ(n)) return false;
    polylinePieces(oldVertices(db, o), flags & 1, n, !threeD, out);
    return true;
  }
  if (t == L"SOLID" || t == L"TRACE") {
    if (!isPlanarZ(n)) return false;
    Point3 q[4] = {o.point(10), o.point(11), o.point(13), o.point(12)};
    for (int i = 0; i < 4; ++i) {
      Piece p;
      p.a = ocsToWcs(q[i], n), p.b = ocsToWcs(q[(i + 1) % 4], n);
      out.push_back(p);
    }
    return true;
  }
  return false;
}

bool onArc(const Piece& p, double angle) {
  if (p.full) return true;
  double a = normAngle(angle), s = p.a0, e = p.a1;
  double span = normAngle(e - s);
  if (span < kTol) span = kTwoPi;
  return normAngle(a - s) <= span + 1e-9 || normAngle(a - s) >= kTwoPi - 1e-9;
}

void addUnique(std::vector<Point3>& out, Point3 p) {
  for (const Point3& q : out)
    if (std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9) return;
  out.push_back(p);
}

void segSeg(const Piece& s, const Piece& t, bool extS, bool extT, std::vector<Point3>& out) {
  Point3 d1 = sub(s.b, s.a), d2 = sub(t.b, t.a);
  double den = d1.x * d2.y - d1.y * d2.x;
  if (std::fabs(den) < 1e-14) return;
  Point3 w = sub(t.a, s.a);
  double u = (w.x * d2.y - w.y * d2.x) / den, v = (w.x * d1.y - w.y * d1.x) / den;
  if (!extS && (u < -kTol || u > 1 + kTol)) return;
  if (!extT && (v < -kTol || v > 1 + kTol)) return;
  addUnique(out, add(s.a, mul(d1, u)));
}

void segArc(const Piece& s, const Piece& c, bool extS, bool extC, std::vector<Point3>& out) {
  Point3 d = sub(s.b, s.a), f = sub(s.a, c.c);
  double a = d.x * d.x + d.y * d.y, b = 2 * (f.x * d.x + f.y * d.y), cc = f.x * f.x + f.y * f.y - c.r * c.r;
  if (a < 1e-28) return;
  double disc = b * b - 4 * a * cc;
  if (disc < -1e-12 * std::max(1.0, b * b)) return;
  disc = std::max(disc, 0.0);
  double root = std::sqrt(disc);
  for (double u : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
    if (!extS && (u < -kTol || u > 1 + kTol)) continue;
    Point3 p = add(s.a, mul(d, u));
    if (!extC && !onArc(c, std::atan2(p.y - c.c.y, p.x - c.c.x))) continue;
    addUnique(out, p);
    if (root == 0) break;
  }
}

void arcArc(const Piece& p, const Piece& q, bool extP, bool extQ, std::vector<Point3>& out) {
  double dx = q.c.x - p.c.x, dy = q.c.y - p.c.y, d = std::hypot(dx, dy);
  if (d < 1e-14 || d > p.r + q.r + 1e-12 || d < std::fabs(p.r - q.r) - 1e-12) return;
  double a = (p.r * p.r - q.r * q.r + d * d) / (2 * d);
  double h = std::sqrt(std::max(p.r * p.r - a * a, 0.0));
  Point3 m{p.c.x + a * dx / d, p.c.y + a * dy / d, p.c.z};
  for (double sign : {1.0, -1.0}) {
    Point3 x{m.x - sign * h * dy / d, m.y + sign * h * dx / d, p.c.z};
    if ((extP || onArc(p, std::atan2(x.y - p.c.y, x.x - p.c.x))) &&
        (extQ || onArc(q, std::atan2(x.y - q.c.y, x.x - q.c.x))))
      addUnique(out, x);
    if (h == 0) break;
  }
}

void arcExtents(const Piece& p, Extents& e) {
  if (!p.arc) {
    e.add(p.a), e.add(p.b);
    return;
  }
  auto at = [&](double a) { return Point3{p.c.x + p.r * std::cos(a), p.c.y + p.r * std::sin(a), p.c.z}; };
  if (!p.full) e.add(at(p.a0)), e.add(at(p.a1));
  for (int k = 0; k < 4; ++k)
    if (onArc(p, k * kPi / 2)) e.add(at(k * kPi / 2));
}

// The transformation that an insert applies to its block's entities.
Matrix3d insertMatrix(const Database& db, const Object& insert) {
  Point3 n = normalOf(insert);
  Object* record = db.get(db.findRecord(TableKind::Block, insert.name()));
  Point3 base = record && db.get(record->blockBegin) ? db.get(record->blockBegin)->point(10) : Point3{};
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  double rot = insert.real(50), sx = insert.real(41, 1), sy = insert.real(42, 1), sz = insert.real(43, 1);
  Point3 x = add(mul(ax, std::cos(rot)), mul(ay, std::sin(rot)));
  Point3 y = add(mul(ax, -std::sin(rot)), mul(ay, std::cos(rot)));
  Point3 origin = ocsToWcs(insert.point(10), n);
  Matrix3d m;
  Point3 cols[3] = {mul(x, sx), mul(y, sy), mul(n, sz)};
  for (int r = 0; r < 3; ++r) {
    m.m[r][0] = r == 0 ? cols[0].x : r == 1 ? cols[0].y : cols[0].z;
    m.m[r][1] = r == 0 ? cols[1].x : r == 1 ? cols[1].y : cols[1].z;
    m.m[r][2] = r == 0 ? cols[2].x : r == 1 ? cols[2].y : cols[2].z;
  }
  Point3 shift = sub(origin, Matrix3d{m}.vector(base));
  m.m[0][3] = shift.x, m.m[1][3] = shift.y, m.m[2][3] = shift.z;
  return m;
}

// What one extents query has worked out: each block's extents in its own coordinates, once.
struct ExtentsWork {
  std::vector<std::pair<ObjectId, Extents>> blocks;
  std::vector<ObjectId> path;  // blocks being measured, to stop at one that contains itself
};

bool extentsAt(const Database& db, const Object& o, Extents& out, ExtentsWork& work);

const Extents* blockExtents(const Database& db, const Object& record, ExtentsWork& work) {
  for (const auto& [id, e] : work.blocks)
    if (id == record.id()) return &e;
  if (std::find(work.path.begin(), work.path.end(), record.id()) != work.path.end() || work.path.size() > 64)
    return nullptr;
  work.path.push_back(record.id());
  Extents e;
  for (ObjectId id : record.children()) {
    const Object* child = db.get(id);
    if (child && !child->isErased() && child->type() != L"ATTDEF") extentsAt(db, *child, e, work);
  }
  work.path.pop_back();
  work.blocks.emplace_back(record.id(), e);
  return &work.blocks.back().second;
}

bool insertExtents(const Database& db, const Object& o, Extents& out, ExtentsWork& work) {
  Object* record = db.get(db.findRecord(TableKind::Block, o.name()));
  if (!record) return false;
  Matrix3d m = insertMatrix(db, o);
  bool any = false;
  Extents inner;
  if (const Extents* e = blockExtents(db, *record, work)) inner = *e;
  if (inner.valid()) {
    for (int k = 0; k < 8; ++k)
      out.add(m.point({k & 1 ? inner.max.x : inner.min.x, k & 2 ? inner.max.y : inner.min.y,
                       k & 4 ? inner.max.z : inner.min.z}));
    any = true;
  }
  for (ObjectId id : o.children()) {
    const Object* a = db.get(id);
    if (a && a->type() == L"ATTRIB" && !a->isErased() && extentsAt(db, *a, out, work)) any = true;
  }
  return any;
}

bool textExtents(const Object& o, Extents& out) {
  Point3 n = normalOf(o), ax, ay;
  ocsAxes(n, ax, ay);
  const Group* value = o.find(1);
  size_t chars = value && value->str() ? value->str()->size() : 0;
  double h = o.real(40), w = double(chars) * h * o.real(41, 1), rot = o.real(50);
  Point3 base = o.point(10);
  for (Point3 corner : {Point3{0, 0, 0}, Point3{w, 0, 0}, Point3{w, h, 0}, Point3{0, h, 0}}) {
    Point3 p{base.x + corner.x * std::cos(rot) - corner.y * std::sin(rot),
             base.y + corner.x * std::sin(rot) + corner.y * std::cos(rot), base.z};
    out.add(ocsToWcs(p, n));
  }
  return true;
}

bool extentsAt(const Database& db, const Object& o, Extents& out, ExtentsWork& work) {
  const std::wstring& t = o.type();
  if (t == L"INSERT") return insertExtents(db, o, out, work);
  if (t == L"TEXT" || t == L"ATTRIB" || t == L"ATTDEF") return textExtents(o, out);
  if (t == L"POINT") {
    out.add(o.point(10));
    return true;
  }
  std::vector<Piece> pieces;
  if (piecesOf(db, o, pieces)) {
    Extents e;
    for (const Piece& p : pieces) arcExtents(p, e);
    if (t == L"CIRCLE" || t == L"ARC") {
      if (pieces.empty()) return false;
    }
    if (!e.valid()) {
      // A polyline of one vertex.
      if (t == L"LWPOLYLINE" || t == L"POLYLINE") {
        auto v = t == L"LWPOLYLINE" ? lwVertices(o) : oldVertices(db, o);
        if (v.empty()) return false;
        e.add(t == L"LWPOLYLINE" ? ocsToWcs(v[0].p, normalOf(o)) : v[0].p);
      } else {
        return false;
      }
    }
    out.add(e);
    return true;
  }
  // Anything else: the points it carries.
  bool any = false;
  for (const Group& g : o.body())
    if (g.code >= 10 && g.code <= 18 && g.point()) out.add(*g.point()), any = true;
  for (ObjectId id : o.children())
    if (const Object* part = db.get(id); part && !part->isErased())
      for (const Group& g : part->body())
        if (g.code == 10 && g.point()) out.add(*g.point()), any = true;
  return any;
}

// --- transformation ----------------------------------------------------------------------------

struct PlaneMap {
  Point3 normal;   // the new normal
  double scale;    // the even scale in the plane
  bool flipped;    // orientation reversed: kept on +Z by mirroring angles and bulges
  bool even;
};

// What the transformation does to the plane of an entity with this normal.
PlaneMap planeMap(const Matrix3d& m, const Point3& n) {
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  Point3 mx = m.vector(ax), my = m.vector(ay);
  PlaneMap pm;
  double lx = length(mx), ly = length(my);
  pm.scale = lx;
  pm.even = std::fabs(lx - ly) <= 1e-9 * std::max(lx, ly) && std::fabs(dot(mx, my)) <= 1e-9 * lx * ly;
  Point3 nn = unit(cross(mx, my));
  pm.flipped = false;
  if (isPlanarZ(n) && isPlanarZ(nn) && nn.z * n.z < 0) {
    pm.flipped = true;
    nn = n;
  }
  pm.normal = nn;
  return pm;
}

double angleIn(const Point3& wcsDir, const Point3& normal) {
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  return normAngle(std::atan2(dot(wcsDir, ay), dot(wcsDir, ax)));
}

Point3 movePoint(const Matrix3d& m, const Point3& ocs, const Point3& from, const Point3& to) {
  return wcsToOcs(m.point(ocsToWcs(ocs, from)), to);
}

void setPoint(Object& o, int code, Point3 p) {
  if (Group* g = o.find(code)) {
    if (g->is2d) p.z = 0;
    g->value = p;
  }
}

void setReal(Object& o, int code, double v) {
  if (Group* g = o.find(code)) g->value = v;
}

void transformXdata(Object& o, const Matrix3d& m, double scale) {
  for (XdataApp& x : o.xdata())
    for (Group& g : x.groups) {
      if (g.code == 1011 && g.point()) g.value = m.point(*g.point());
      else if (g.code == 1012 && g.point()) g.value = m.vector(*g.point());
      else if (g.code == 1013 && g.point()) g.value = unit(m.vector(*g.point()));
      else if (g.code == 1041 || g.code == 1042) g.value = g.real() * scale;
    }
}

bool transformText(Object& o, const Matrix3d& m, std::wstring* why) {
  Point3 n = normalOf(o);
  PlaneMap pm = planeMap(m, n);
  double rot = o.real(50);
  Point3 ax, ay;
  ocsAxes(n, ax, ay);
  Point3 dir = add(mul(ax, std::cos(rot)), mul(ay, std::sin(rot)));
  Point3 up = add(mul(ax, -std::sin(rot)), mul(ay, std::cos(rot)));
  Point3 mdir = m.vector(dir), mup = m.vector(up);
  if (length(mdir) < 1e-14 || length(mup) < 1e-14) {
    if (why) *why = L"the transformation collapses the text";
    return false;
  }
  setPoint(o, 10, movePoint(m, o.point(10), n, pm.normal));
  setPoint(o, 11, movePoint(m, o.point(11), n, pm.normal));
  setReal(o, 40, o.real(40) * length(mup));
  setReal(o, 41, o.real(41, 1) * length(mdir) / length(mup));
  setReal(o, 50, angleIn(mdir, pm.normal));
  if (pm.flipped)
    if (Group* g = o.find(71)) g->value = int32_t(g->integer() ^ 4);  // upside down
  setPoint(o, 210, pm.normal);
  return true;
}

}  // namespace

// --- public ------------------------------------------------------------------------------------

void Extents::add(const Point3& p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Extents::add(const Extents& e) {
  if (!e.valid()) return;
  add(e.min), add(e.max);
}

Matrix3d Matrix3d::translation(const Point3& by) {
  Matrix3d t;
  t.m[0][3] = by.x, t.m[1][3] = by.y, t.m[2][3] = by.z;
  return t;
}

Matrix3d Matrix3d::rotationZ(double angle, const Point3& about) {
  Matrix3d r;
  r.m[0][0] = std::cos(angle), r.m[0][1] = -std::sin(angle);
  r.m[1][0] = std::sin(angle), r.m[1][1] = std::cos(angle);
  return translation(about) * r * translation(mul(about, -1));
}

Matrix3d Matrix3d::scaling(double factor, const Point3& about) {
  Matrix3d s;
  s.m[0][0] = s.m[1][1] = s.m[2][2] = factor;
  return translation(about) * s * translation(mul(about, -1));
}

Matrix3d Matrix3d::mirrorX(double x) {
  Matrix3d s;
  s.m[0][0] = -1;
  s.m[0][3] = 2 * x;
  return s;
}

Matrix3d Matrix3d::operator*(const Matrix3d& o) const {
  Matrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = 0;
      for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    }
  return r;
}

Point3 Matrix3d::point(const Point3& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Point3 Matrix3d::vector(const Point3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

void ocsAxes(const Point3& normal, Point3& xAxis, Point3& yAxis) {
  Point3 n = unit(normal);
  if (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64) xAxis = unit(cross({0, 1, 0}, n));
  else xAxis = unit(cross({0, 0, 1}, n));
  yAxis = unit(cross(n, xAxis));
}

Point3 ocsToWcs(const Point3& p, const Point3& normal) {
  if (normal.x == 0 && normal.y == 0 && normal.z > 0) return p;
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  Point3 n = unit(normal);
  return add(add(mul(ax, p.x), mul(ay, p.y)), mul(n, p.z));
}

Point3 wcsToOcs(const Point3& p, const Point3& normal) {
  if (normal.x == 0 && normal.y == 0 && normal.z > 0) return p;
  Point3 ax, ay;
  ocsAxes(normal, ax, ay);
  return {dot(p, ax), dot(p, ay), dot(p, unit(normal))};
}

bool entityExtents(const Database& db, const Object& entity, Extents& out) {
  out = Extents{};
  ExtentsWork work;
  return extentsAt(db, entity, out, work) && out.valid();
}

std::vector<Point3> intersectEntities(const Database& db, const Object& a, const Object& b, Extend extend) {
  std::vector<Piece> pa, pb;
  std::vector<Point3> out;
  if (!piecesOf(db, a, pa) || !piecesOf(db, b, pb)) return out;
  // Only single lines and arcs extend: a polyline's pieces meet each other.
  bool extA = (extend == Extend::This || extend == Extend::Both) && pa.size() == 1;
  bool extB = (extend == Extend::Other || extend == Extend::Both) && pb.size() == 1;
  for (const Piece& p : pa)
    for (const Piece& q : pb) {
      if (!p.arc && !q.arc) segSeg(p, q, extA, extB, out);
      else if (!p.arc) segArc(p, q, extA, extB, out);
      else if (!q.arc) segArc(q, p, extB, extA, out);
      else arcArc(p, q, extA, extB, out);
    }
  return out;
}

bool transformEntity(Database& db, Object& o, const Matrix3d& m, std::wstring* why) {
  const std::wstring& t = o.type();
  auto refuse = [&](const wchar_t* text) {
    if (why) *why = text;
    return false;
  };
  if (o.isRaw()) return refuse(L"this entity type is kept as its group list and cannot be transformed");
  // Whoever keeps undo hears of the entity and of the parts that change with it.
  db.noteChanging(o);
  for (ObjectId id : o.children())
    if (const Object* part = db.get(id)) db.noteChanging(*part);
  if (t == L"LINE" || t == L"POINT") {
    for (int code : {10, 11})
      if (o.find(code)) setPoint(o, code, m.point(o.point(code)));
    if (t == L"LINE" || t == L"POINT") {
      Point3 n = normalOf(o);
      if (o.find(210)) setPoint(o, 210, unit(m.vector(n)));
    }
  } else if (t == L"CIRCLE" || t == L"ARC") {
    Point3 n = normalOf(o);
    PlaneMap pm = planeMap(m, n);
    if (!pm.even) return refuse(L"a circle or arc cannot be scaled unevenly");
    Point3 centre = o.point(10);
    double r = o.real(40);
    if (t == L"ARC") {
      Point3 ax, ay;
      ocsAxes(n, ax, ay);
      double angles[2];
      for (int k = 0; k < 2; ++k) {
        double a = o.real(50 + k);
        Point3 wcsEnd = ocsToWcs(add(centre, {r * std::cos(a), r * std::sin(a), 0}), n);
        Point3 newCentre = m.point(ocsToWcs(centre, n));
        angles[k] = angleIn(sub(m.point(wcsEnd), newCentre), pm.normal);
      }
      if (pm.flipped) std::swap(angles[0], angles[1]);
      setReal(o, 50, angles[0]);
      setReal(o, 51, angles[1]);
    }
    setPoint(o, 10, movePoint(m, centre, n, pm.normal));
    setReal(o, 40, r * pm.scale);
    setPoint(o, 210, pm.normal);
  } else if (t == L"LWPOLYLINE" || t == L"SOLID" || t == L"TRACE") {
    Point3 n = normalOf(o);
    PlaneMap pm = planeMap(m, n);
    double elevation = o.real(38);
    for (Group& g : o.body()) {
      if (g.code >= 10 && g.code <= 13 && g.point()) {
        Point3 p = *g.point();
        if (t == L"LWPOLYLINE") p.z = elevation;
        Point3 q = movePoint(m, p, n, pm.normal);
        if (t == L"LWPOLYLINE") elevation = q.z, q.z = 0;
        g.value = q;
      } else if (g.code == 42 && pm.flipped) {
        g.value = -g.real();
      } else if ((g.code == 40 || g.code == 41 || g.code == 43) && t == L"LWPOLYLINE") {
        g.value = g.real() * pm.scale;
      }
    }
    if (t == L"LWPOLYLINE") setReal(o, 38, elevation);
    setPoint(o, 210, pm.normal);
  } else if (t == L"TEXT" || t == L"ATTRIB" || t == L"ATTDEF") {
    if (!transformText(o, m, why)) return false;
  } else if (t == L"INSERT") {
    Point3 n = normalOf(o);
    PlaneMap pm = planeMap(m, n);
    double rot = o.real(50);
    Point3 ax, ay;
    ocsAxes(n, ax, ay);
    Point3 x = m.vector(add(mul(ax, std::cos(rot)), mul(ay, std::sin(rot))));
    Point3 y = m.vector(add(mul(ax, -std::sin(rot)), mul(ay, std::cos(rot))));
    Point3 z = m.vector(n);
    setPoint(o, 10, movePoint(m, o.point(10), n, pm.normal));
    setReal(o, 41, o.real(41, 1) * length(x));
    setReal(o, 42, o.real(42, 1) * length(y) * (pm.flipped ? -1 : 1));
    setReal(o, 43, o.real(43, 1) * length(z));
    setReal(o, 50, angleIn(x, pm.normal));
    setPoint(o, 210, pm.normal);
    for (ObjectId id : o.children())
      if (Object* a = db.get(id); a && a->type() == L"ATTRIB") transformText(*a, m, nullptr);
  } else if (t == L"POLYLINE") {
    int flags = int(o.integer(70));
    Point3 n = normalOf(o);
    bool threeD = flags & (8 | 16 | 64);
    PlaneMap pm = planeMap(m, n);
    for (ObjectId id : o.children()) {
      Object* v = db.get(id);
      if (!v || v->type() != L"VERTEX") continue;
      Point3 p = v->point(10);
      setPoint(*v, 10, threeD ? m.point(p) : movePoint(m, p, n, pm.normal));
      if (pm.flipped && !threeD) setReal(*v, 42, -v->real(42));
    }
    if (!threeD) {
      setPoint(o, 10, movePoint(m, o.point(10), n, pm.normal));
      setPoint(o, 210, pm.normal);
    }
  } else {
    return refuse(L"this entity cannot be transformed");
  }
  PlaneMap pm = planeMap(m, {0, 0, 1});
  transformXdata(o, m, pm.scale);
  return true;
}

}  // namespace zyn::db

// Reading pattern files and cutting a family of lines to a boundary by the even-odd rule.
#include "io/hatch_pattern.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

namespace zyn::io {
namespace {

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The numbers of a definition line, or false when one is not a number.
bool numbersOf(const std::string& line, std::vector<double>& out) {
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) {
    field = trimmed(field);
    if (field.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(field.c_str(), &end);
    if (*end != 0 || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return true;
}

}  // namespace

std::map<std::string, HatchPattern> parsePatternFile(const std::string& text, std::vector<std::string>& problems) {
  std::map<std::string, HatchPattern> patterns;
  HatchPattern* current = nullptr;
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = trimmed(raw.substr(0, raw.find(';')));
    if (line.empty()) continue;
    if (line[0] == '*') {
      std::string name = trimmed(line.substr(1, line.find(',') == std::string::npos ? std::string::npos : line.find(',') - 1));
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      current = &patterns[name];
      current->name = name;
      current->lines.clear();
      continue;
    }
    std::vector<double> v;
    if (!current || !numbersOf(line, v) || v.size() < 5) {
      problems.push_back("pattern file line " + std::to_string(number) + " is not a pattern line: " + line);
      continue;
    }
    PatternLine p;
    p.angle = v[0] * std::numbers::pi / 180;
    p.x = v[1], p.y = v[2], p.shift = v[3], p.spacing = v[4];
    p.dashes.assign(v.begin() + 5, v.end());
    current->lines.push_back(std::move(p));
  }
  return patterns;
}

PatternLine placedPatternLine(const PatternLine& line, double angle, double scale) {
  PatternLine p = line;
  const double c = std::cos(angle), s = std::sin(angle);
  p.angle = line.angle + angle;
  p.x = scale * (c * line.x - s * line.y);
  p.y = scale * (s * line.x + c * line.y);
  p.shift *= scale;
  p.spacing *= scale;
  for (double& d : p.dashes) d *= scale;
  return p;
}

namespace {

// The stretches [t0, t1] along the line of the points whose distance across is `across`.
void crossings(const std::vector<Ring>& rings, const PicturePoint& d, const PicturePoint& n, double across,
               std::vector<double>& ts) {
  ts.clear();
  for (const Ring& ring : rings) {
    for (size_t i = 0; i < ring.size(); ++i) {
      const PicturePoint& p = ring[i];
      const PicturePoint& q = ring[(i + 1) % ring.size()];
      double sp = p.x * n.x + p.y * n.y - across, sq = q.x * n.x + q.y * n.y - across;
      if ((sp > 0) == (sq > 0)) continue;  // a vertex on the line counts for one edge only
      double tp = p.x * d.x + p.y * d.y, tq = q.x * d.x + q.y * d.y;
      ts.push_back(tp + (tq - tp) * sp / (sp - sq));
    }
  }
  std::sort(ts.begin(), ts.end());
}

PicturePoint along(const PicturePoint& d, const PicturePoint& n, double across, double t) {
  return {d.x * t + n.x * across, d.y * t + n.y * across};
}

}  // namespace

bool patternSegments(const PatternLine& line, const std::vector<Ring>& rings, size_t maxSegments,
                     std::vector<PatternSegment>& out) {
  const PicturePoint d{std::cos(line.angle), std::sin(line.angle)};
  const PicturePoint n{-d.y, d.x};
  double spacing = line.spacing;
  if (!(std::fabs(spacing) > 1e-12)) return false;
  double lo = INFINITY, hi = -INFINITY;
  for (const Ring& ring : rings)
    for (const PicturePoint& p : ring) lo = std::min(lo, p.x * n.x + p.y * n.y), hi = std::max(hi, p.x * n.x + p.y * n.y);
  if (!(lo <= hi)) return true;
  // Line k lies across at origin·n + k·spacing and starts its dashes at origin·d + k·shift.
  const double across0 = line.x * n.x + line.y * n.y, along0 = line.x * d.x + line.y * d.y;
  double k0 = (lo - across0) / spacing, k1 = (hi - across0) / spacing;
  if (k0 > k1) std::swap(k0, k1);
  const double first = std::ceil(k0), last = std::floor(k1);
  if (last - first + 1 > static_cast<double>(maxSegments)) return false;
  double period = 0;
  for (double dash : line.dashes) period += std::fabs(dash);
  std::vector<PatternSegment> found;
  std::vector<double> ts;
  for (double k = first; k <= last; ++k) {
    const double across = across0 + k * spacing, start = along0 + k * line.shift;
    crossings(rings, d, n, across, ts);
    for (size_t i = 0; i + 1 < ts.size(); i += 2) {
      const double t0 = ts[i], t1 = ts[i + 1];
      if (period <= 0) {
        found.push_back({along(d, n, across, t0), along(d, n, across, t1)});
      } else {
        if ((t1 - t0) / period * line.dashes.size() > static_cast<double>(maxSegments)) return false;
        double at = start + std::floor((t0 - start) / period) * period;
        while (at <= t1) {
          for (double dash : line.dashes) {
            const double end = at + std::fabs(dash);
            // A dash that only touches the stretch's end is not drawn there; a dot is.
            const bool inside = dash > 0 ? end > t0 && at < t1 : dash == 0 && at >= t0 && at <= t1;
            if (inside)
              found.push_back({along(d, n, across, std::max(at, t0)), along(d, n, across, std::min(end, t1))});
            at = end;
          }
        }
      }
      if (found.size() > maxSegments) return false;
    }
  }
  out.insert(out.end(), found.begin(), found.end());
  return true;
}

}  // namespace zyn::io

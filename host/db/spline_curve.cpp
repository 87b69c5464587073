// B-spline basis functions by the Cox-de Boor recursion, their derivatives by the recursion on
// degree, and the rational curve as the quotient of its weighted sums.
#include "db/spline_curve.h"

#include <algorithm>

#include "db/vector3.h"

namespace zyn::db {

namespace {

// a / b with 0 / 0 (a repeated knot) taken as 0.
double ratio(double a, double b) { return b == 0 ? 0 : a / b; }

// The basis functions of the spline's degree and the two below it that are non-zero on the span:
// level(k)[j] is N(span - degree + j, k), for k from degree - 2 to degree.
class BasisTable {
 public:
  BasisTable(const Nurbs& spline, int span, double u) : s_(spline), span_(span) {
    const int p = s_.degree;
    std::vector<double> row(size_t(p) + 2, 0.0), next(row.size(), 0.0);
    row[size_t(p)] = 1;
    if (p <= 2) levels_[size_t(2 - p)] = row;
    const std::vector<double>& t = s_.knots;
    for (int k = 1; k <= p; ++k) {
      std::fill(next.begin(), next.end(), 0.0);
      for (int i = span - k; i <= span; ++i) {
        const size_t j = size_t(i - (span - p)), ii = size_t(i), kk = size_t(k);
        next[j] = ratio(u - t[ii], t[ii + kk] - t[ii]) * row[j] +
                  ratio(t[ii + kk + 1] - u, t[ii + kk + 1] - t[ii + 1]) * row[j + 1];
      }
      row.swap(next);
      if (k >= p - 2) levels_[size_t(k - (p - 2))] = row;
    }
  }

  // The d-th derivative (d <= 2) of N(i, k), for k from degree - 2 + d to degree.
  double at(int i, int k, int d) const {
    const int p = s_.degree;
    if (i < span_ - p || i > span_ || k < 0) return 0;
    if (d == 0) return levels_[size_t(k - (p - 2))][size_t(i - (span_ - p))];
    if (k == 0) return 0;
    const std::vector<double>& t = s_.knots;
    const size_t ii = size_t(i), kk = size_t(k);
    return k * (ratio(at(i, k - 1, d - 1), t[ii + kk] - t[ii]) -
                ratio(at(i + 1, k - 1, d - 1), t[ii + kk + 1] - t[ii + 1]));
  }

 private:
  const Nurbs& s_;
  int span_;
  std::vector<double> levels_[3];  // degrees p - 2, p - 1 and p
};

}  // namespace

bool isValidNurbs(const Nurbs& s) {
  const size_t n = s.count();
  if (s.degree < 1 || n < size_t(s.degree) + 1) return false;
  if (s.knots.size() != n + size_t(s.degree) + 1) return false;
  if (!s.weights.empty() && s.weights.size() != n) return false;
  for (size_t i = 1; i < s.knots.size(); ++i)
    if (!(s.knots[i] >= s.knots[i - 1])) return false;
  for (double w : s.weights)
    if (!(w > 0)) return false;
  return s.last() > s.first();
}

int nurbsSpan(const Nurbs& s, double u) {
  const int n = int(s.count());
  int span = s.degree;
  while (span < n - 1 && u >= s.knots[size_t(span) + 1]) ++span;
  // The end of the curve: back to the last span that has length.
  while (span > s.degree && s.knots[size_t(span)] >= s.knots[size_t(span) + 1]) --span;
  return span;
}

void nurbsDerivatives(const Nurbs& s, int span, double u, Point3 out[3]) {
  const BasisTable basis(s, span, u);
  Point3 a[3];
  double w[3] = {0, 0, 0};
  for (int i = span - s.degree; i <= span; ++i) {
    const double wi = s.weight(size_t(i));
    for (int d = 0; d < 3; ++d) {
      const double n = basis.at(i, s.degree, d) * wi;
      a[d] = a[d] + n * s.control[size_t(i)];
      w[d] += n;
    }
  }
  // C = A / w, C' = (A' - w' C) / w, C'' = (A'' - 2 w' C' - w'' C) / w.
  out[0] = (1 / w[0]) * a[0];
  out[1] = (1 / w[0]) * (a[1] - w[1] * out[0]);
  out[2] = (1 / w[0]) * (a[2] - (2 * w[1]) * out[1] - w[2] * out[0]);
}

Point3 nurbsPoint(const Nurbs& s, double u) {
  Point3 d[3];
  nurbsDerivatives(s, nurbsSpan(s, u), u, d);
  return d[0];
}

void catmullRomSpan(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3, Point3 c[4]) {
  const Point3 m1 = 0.5 * (p2 - p0), m2 = 0.5 * (p3 - p1);
  c[0] = p1;
  c[1] = m1;
  c[2] = 3.0 * (p2 - p1) - 2.0 * m1 - m2;
  c[3] = 2.0 * (p1 - p2) + m1 + m2;
}

}  // namespace zyn::db

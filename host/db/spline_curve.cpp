// B-spline basis functions by the Cox-de Boor recursion, their derivatives by the recursion on
// degree, and the rational curve as the quotient of its weighted sums.
#include "db/spline_curve.h"

#include "db/vector3.h"

namespace zyn::db {

namespace {

constexpr int kMaxDegree = 30;

// a / b with 0 / 0 (a repeated knot) taken as 0.
double ratio(double a, double b) { return b == 0 ? 0 : a / b; }

// The basis functions of every degree up to the spline's that are non-zero on the span:
// table[k][j] is N(span - degree + j, k).
struct BasisTable {
  const Nurbs& s;
  int span;
  std::vector<std::vector<double>> table;

  BasisTable(const Nurbs& spline, int k, double u) : s(spline), span(k) {
    const int p = s.degree;
    table.assign(size_t(p) + 1, std::vector<double>(size_t(p) + 2, 0.0));
    table[0][size_t(p)] = 1;
    const std::vector<double>& t = s.knots;
    for (int k = 1; k <= p; ++k)
      for (int i = span - k; i <= span; ++i) {
        const size_t j = size_t(i - (span - p));
        const size_t ii = size_t(i);
        table[size_t(k)][j] = ratio(u - t[ii], t[ii + size_t(k)] - t[ii]) * table[size_t(k) - 1][j] +
                              ratio(t[ii + size_t(k) + 1] - u, t[ii + size_t(k) + 1] - t[ii + 1]) * table[size_t(k) - 1][j + 1];
      }
  }

  // The d-th derivative of N(i, k), for i from span - degree to span.
  double at(int i, int k, int d) const {
    const int p = s.degree;
    if (i < span - p || i > span) return 0;
    if (d == 0) return table[size_t(k)][size_t(i - (span - p))];
    if (k == 0) return 0;
    const std::vector<double>& t = s.knots;
    const size_t ii = size_t(i);
    return k * (ratio(at(i, k - 1, d - 1), t[ii + size_t(k)] - t[ii]) -
                ratio(at(i + 1, k - 1, d - 1), t[ii + size_t(k) + 1] - t[ii + 1]));
  }
};

}  // namespace

bool isValidNurbs(const Nurbs& s) {
  const size_t n = s.count();
  if (s.degree < 1 || s.degree > kMaxDegree || n < size_t(s.degree) + 1) return false;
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

}  // namespace zyn::db

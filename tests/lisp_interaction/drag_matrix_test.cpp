// The drag matrices against hand-worked cases: translations, scalings about a point, rotations
// about an axis through a point (the world Z axis and a tilted one), and the Gauss-Jordan inverse.
#include "lisp/interaction/drag_matrix.h"

#include <cmath>

#include <gtest/gtest.h>

namespace zyn::interaction {
namespace {

constexpr double kPi = 3.14159265358979323846;

void apply(const ads_matrix m, const ads_point p, ads_point out) {
  for (int r = 0; r < 3; ++r) out[r] = m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3];
}

void expectPoint(const ads_matrix m, ads_point p, double x, double y, double z) {
  ads_point out{};
  apply(m, p, out);
  EXPECT_NEAR(out[0], x, 1e-12);
  EXPECT_NEAR(out[1], y, 1e-12);
  EXPECT_NEAR(out[2], z, 1e-12);
}

TEST(DragMatrix, MoveIsTheDifferenceOfTheTwoPoints) {
  ads_matrix m;
  const ads_point w0 = {10, 0, 0}, w1 = {10, 5, 2};
  moveMatrix(w0, w1, m);
  ads_point p = {1, 1, 1};
  expectPoint(m, p, 1, 6, 3);  // moved by w1 - w0 = (0 5 2)
}

TEST(DragMatrix, ScaleIsAThousandthOfTheDistanceAboutTheBase) {
  ads_matrix m;
  const ads_point w0 = {5, 0, 0}, w1 = {5, 0, 0};
  ads_point far = {5 - 1200, 1600, 0};  // 2000 from w0: factor 2
  scaleMatrix(w0, far, m);
  ads_point p = {10, 5, 0};
  expectPoint(m, p, 15, 10, 0);  // (5 0) + 2 x (5 5)
  scaleMatrix(w0, w1, m);        // the cursor on the base: everything shrinks to it
  expectPoint(m, p, 5, 0, 0);
}

TEST(DragMatrix, RotationAboutTheWorldZThroughTheBase) {
  ads_matrix m;
  const ads_point w0 = {5, 0, 0}, z = {0, 0, 1};
  rotateMatrix(w0, z, kPi / 2, m);
  ads_point p = {15, 10, 0};
  expectPoint(m, p, -5, 10, 0);  // (10 10) from the base, a quarter turn: (-10 10)
}

TEST(DragMatrix, RotationAboutATiltedAxis) {
  // The axis along world X through the origin: a UCS whose Z is world X. A half turn about it
  // takes (0 1 0) to (0 -1 0), a quarter turn takes (0 1 0) to (0 0 1); X stays.
  ads_matrix m;
  const ads_point w0 = {0, 0, 0}, x = {1, 0, 0};
  rotateMatrix(w0, x, kPi / 2, m);
  ads_point p = {3, 1, 0};
  expectPoint(m, p, 3, 0, 1);
  rotateMatrix(w0, x, kPi, m);
  expectPoint(m, p, 3, -1, 0);
}

TEST(DragMatrix, GaussJordanInverseUndoesTheMatrix) {
  // a matrix that needs a row swap: its first column is 0 in the first row
  ads_matrix a = {{0, 2, 0, 1}, {1, 0, 0, 2}, {0, 0, 4, 3}, {0, 0, 0, 1}};
  ads_matrix copy, inverse, product;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) copy[r][c] = a[r][c];
  invert(copy, inverse);
  multiply(a, inverse, product);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product[r][c], r == c ? 1.0 : 0.0, 1e-12) << r << "," << c;
  // the inverse by hand: x' = 2y + 1 -> y = (x' - 1) / 2; y' = x + 2 -> x = y' - 2; z' = 4z + 3
  EXPECT_DOUBLE_EQ(inverse[0][1], 1.0);
  EXPECT_DOUBLE_EQ(inverse[0][3], -2.0);
  EXPECT_DOUBLE_EQ(inverse[1][0], 0.5);
  EXPECT_DOUBLE_EQ(inverse[1][3], -0.5);
  EXPECT_DOUBLE_EQ(inverse[2][2], 0.25);
  EXPECT_DOUBLE_EQ(inverse[2][3], -0.75);
}

TEST(DragMatrix, ColumnWithoutPivotIsSkipped) {
  // a singular matrix: the column of zeros keeps the identity's column in the result
  ads_matrix a = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  ads_matrix inverse;
  invert(a, inverse);
  EXPECT_EQ(inverse[0][0], 1.0);
  EXPECT_EQ(inverse[1][1], 1.0);
}

}  // namespace
}  // namespace zyn::interaction

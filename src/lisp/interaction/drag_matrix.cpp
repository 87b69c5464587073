// The matrices of the selection drags.
#include "lisp/interaction/drag_matrix.h"

#include <cmath>
#include <utility>

namespace zyn::interaction {

void setIdentity(ads_matrix m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0 : 0.0;
}

void multiply(const ads_matrix a, const ads_matrix b, ads_matrix c) {
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) {
      double sum = 0.0;
      for (int i = 0; i < 4; ++i) sum += a[r][i] * b[i][k];
      c[r][k] = sum;
    }
}

void invert(ads_matrix m, ads_matrix inverse) {
  setIdentity(inverse);
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    while (pivot < 4 && m[pivot][col] == 0.0) ++pivot;
    if (pivot == 4) continue;
    for (int k = 0; k < 4; ++k) {
      std::swap(m[pivot][k], m[col][k]);
      std::swap(inverse[pivot][k], inverse[col][k]);
    }
    const double p = m[col][col];
    for (int k = 0; k < 4; ++k) {
      m[col][k] /= p;
      inverse[col][k] /= p;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = m[r][col];
      if (f == 0.0) continue;
      for (int k = 0; k < 4; ++k) {
        m[r][k] -= f * m[col][k];
        inverse[r][k] -= f * inverse[col][k];
      }
    }
  }
}

void translation(double x, double y, double z, ads_matrix m) {
  setIdentity(m);
  m[0][3] = x;
  m[1][3] = y;
  m[2][3] = z;
}

void scaling(double factor, ads_matrix m) {
  setIdentity(m);
  m[0][0] = m[1][1] = m[2][2] = factor;
}

void rotationZ(double cosine, double sine, ads_matrix m) {
  setIdentity(m);
  m[0][0] = cosine;
  m[0][1] = -sine;
  m[1][0] = sine;
  m[1][1] = cosine;
}

void rotationY(double cosine, double sine, ads_matrix m) {
  setIdentity(m);
  m[0][0] = cosine;
  m[0][2] = sine;
  m[2][0] = -sine;
  m[2][2] = cosine;
}

namespace {

void copyMatrix(const ads_matrix from, ads_matrix to) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) to[r][c] = from[r][c];
}

// m = m x next
void append(ads_matrix m, const ads_matrix next) {
  ads_matrix product;
  multiply(m, next, product);
  copyMatrix(product, m);
}

void appendInverse(ads_matrix m, const ads_matrix next) {
  ads_matrix consumed, inverse;
  copyMatrix(next, consumed);
  invert(consumed, inverse);
  append(m, inverse);
}

// cosine 1 and sine 0 for a direction of no length.
void cosineSine(double along, double across, double& cosine, double& sine) {
  const double length = std::hypot(along, across);
  cosine = length == 0.0 ? 1.0 : along / length;
  sine = length == 0.0 ? 0.0 : across / length;
}

}  // namespace

void moveMatrix(const ads_point w0, const ads_point w1, ads_matrix m) {
  ads_matrix back, to;
  translation(-w0[0], -w0[1], -w0[2], back);
  translation(w1[0], w1[1], w1[2], to);
  multiply(to, back, m);
}

void scaleMatrix(const ads_point w0, const ads_point w1, ads_matrix m) {
  const double factor = 0.001 * std::sqrt((w1[0] - w0[0]) * (w1[0] - w0[0]) + (w1[1] - w0[1]) * (w1[1] - w0[1]) +
                                          (w1[2] - w0[2]) * (w1[2] - w0[2]));
  ads_matrix step;
  translation(w0[0], w0[1], w0[2], m);
  scaling(factor, step);
  append(m, step);
  translation(-w0[0], -w0[1], -w0[2], step);
  append(m, step);
}

void rotateMatrix(const ads_point w0, const ads_point axis, double angle, ads_matrix m) {
  double cPhi, sPhi, cTheta, sTheta;
  cosineSine(axis[0], axis[1], cPhi, sPhi);
  cosineSine(axis[2], std::hypot(axis[0], axis[1]), cTheta, sTheta);
  ads_matrix toBase, aroundZ, tilt, turn;
  translation(w0[0], w0[1], w0[2], toBase);
  rotationZ(cPhi, sPhi, aroundZ);
  rotationY(cTheta, sTheta, tilt);
  rotationZ(std::cos(angle), std::sin(angle), turn);
  copyMatrix(toBase, m);
  append(m, aroundZ);
  append(m, tilt);
  append(m, turn);
  appendInverse(m, tilt);
  appendInverse(m, aroundZ);
  appendInverse(m, toBase);
}

}  // namespace zyn::interaction

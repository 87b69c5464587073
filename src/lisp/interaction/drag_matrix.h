// 4 x 4 matrices in rows, the translation in the fourth column, as the host's drag callbacks
// take them.
#pragma once

#include "adsdef.h"

namespace zyn::interaction {

void setIdentity(ads_matrix m);
// c = a x b (c may not be a or b).
void multiply(const ads_matrix a, const ads_matrix b, ads_matrix c);
// The inverse by Gauss-Jordan elimination; the input is consumed. A column without a pivot is
// skipped.
void invert(ads_matrix m, ads_matrix inverse);

void translation(double x, double y, double z, ads_matrix m);
void scaling(double factor, ads_matrix m);
void rotationZ(double cosine, double sine, ads_matrix m);
void rotationY(double cosine, double sine, ads_matrix m);

// The drag matrices about the base point W0 (world) for the band point W1 (world).
void moveMatrix(const ads_point w0, const ads_point w1, ads_matrix m);
void scaleMatrix(const ads_point w0, const ads_point w1, ads_matrix m);
// The rotation by angle about the axis through w0 along the direction axis (world).
void rotateMatrix(const ads_point w0, const ads_point axis, double angle, ads_matrix m);

}  // namespace zyn::interaction

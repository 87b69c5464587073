// Reading the argument chain of a LISP call: the one set of readers every family uses.
#pragma once

#include <cstdint>
#include <optional>

#include "adsdef.h"

namespace zyn::common {

// The text of an RTSTR node, or null for a missing node, another type or a node without text.
const ACHAR* stringArgument(const resbuf* node);

// RTSHORT or RTREAL.
bool isNumber(const resbuf* node);
// The value of a node that isNumber accepts, as a real.
double numberOf(const resbuf* node);
// RT3DPOINT or RTPOINT.
bool isPoint(const resbuf* node);
// The point of a node that isPoint accepts; a two-dimensional point lies at z = 0.
void pointOf(const resbuf* node, ads_point point);

// A number (RTSHORT or RTREAL) as a real; false, nothing written, for a missing node or another type.
bool realArgument(const resbuf* node, double* value);
// A point, a 2D one at z = 0; false, nothing written, for a missing node or another type.
bool pointArgument(const resbuf* node, ads_point point);

// Read a point or a number and step past it; false (nothing read, node unchanged) for another type.
bool takePoint(const resbuf*& node, ads_point point);
bool takeNumber(const resbuf*& node, double& value);

// An RTSHORT as it is, or an RTREAL truncated toward zero and clamped to the int range (NaN
// gives 0); false for a missing node or another type.
bool clampedIntArgument(const resbuf* node, int* value);

// An RTSHORT, or an RTREAL truncated toward zero; a real outside the 32-bit range, NaN included,
// gives nothing, as does a missing node or another type.
std::optional<std::int32_t> shortOrRealNumber(const resbuf* node);
// The same, RTLONG accepted too.
std::optional<std::int32_t> truncatedNumber(const resbuf* node);

}  // namespace zyn::common

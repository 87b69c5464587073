// Angles and distances as text in the host's unit modes: angtos, angtof and distof.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zyn::lisp {

// Angle modes: 0 degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians, 4 surveyor's units.
// The angle is taken modulo a full turn. Precision is the number of decimal places (for modes 1
// and 4: 0 degrees only, 1-2 minutes, 3-4 seconds, 5-8 seconds with 1-4 places).
std::wstring angleToText(double radians, int mode, int precision);
// The angle in radians, or nothing when the text is not an angle of that mode.
std::optional<double> textToAngle(std::wstring_view text, int mode);

// Distance modes as lunits: 1 scientific, 2 decimal, 3 engineering, 4 architectural,
// 5 fractional. Modes 3 and 4 read feet (') and inches ("), with the inches in decimals or
// fractions; 5 reads a whole number and a fraction ("2 1/2"). Nothing when it is not a
// distance of that mode.
std::optional<double> textToDistance(std::wstring_view text, int mode);

}  // namespace zyn::lisp

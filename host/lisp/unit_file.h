// The units file that cvunit reads (acad.unt on the support path): each line
// "DIMENSION FACTOR [OFFSET] : NAME, NAME, ..." (the numbers may be quotients "a/b") says that a value in the unit is
// FACTOR * value + OFFSET in the dimension's base unit. Squares and cubes of length units
// ("sq inch", "square feet", "cu m", "cubic yards") are derived from the length units.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn::lisp {

struct UnitDefinition {
  std::wstring dimension;  // "length", "area", ...
  double factor = 1;
  double offset = 0;
};

class UnitFile {
 public:
  // False with the line's number and what is wrong with it.
  bool parse(std::wstring_view text, std::string* error);
  // The unit of that name, or nothing.
  std::optional<UnitDefinition> find(std::wstring_view name) const;

 private:
  struct Named {
    std::wstring name;  // lower case, single spaces
    UnitDefinition unit;
  };
  std::optional<UnitDefinition> findExact(const std::wstring& name) const;
  std::vector<Named> units_;
};

// value in `from` as a value in `to`; nothing when the units are of different dimensions.
std::optional<double> convertUnits(double value, const UnitDefinition& from, const UnitDefinition& to);

}  // namespace zyn::lisp

// The property changes of chprop and change: one property at a time (colour, layer, linetype,
// linetype scale, lineweight, thickness and, for change, elevation) on the chosen entities,
// until Enter.
#pragma once

#include <vector>

#include "editor/commands/command_support.h"

namespace zyn::editor {

class PropertyChanges {
 public:
  PropertyChanges(CommandContext& cx, std::vector<db::ObjectId> ids, bool withElevation)
      : cx_(cx), ids_(std::move(ids)), withElevation_(withElevation) {}
  Request request() const;
  // Takes one answer; false once the changes are over (Enter at the property prompt).
  bool take(const Answer& answer);

 private:
  enum class Asking { Property, Color, Layer, Linetype, LinetypeScale, Lineweight, Thickness, Elevation };
  void changeAll(const db::Group& g);
  void takeValue(const Answer& a);
  void moveToElevation(double z);
  CommandContext& cx_;
  std::vector<db::ObjectId> ids_;
  bool withElevation_;
  Asking asking_ = Asking::Property;
};

}  // namespace zyn::editor

// Runs the property changes inside a command: co_await every request until Enter.
#define ZYN_CHANGE_PROPERTIES(cx, changes)                                      \
  for (;;) {                                                                    \
    ::zyn::editor::Answer zynAnswer_ = co_await (cx).ask((changes).request()); \
    if (!(changes).take(zynAnswer_)) break;                                     \
  }

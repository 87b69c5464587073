// Filter lists of selection: tests of an entity's groups (strings by the host's wildcards and
// comma lists, any case; numbers and points with the relational and bitwise operators of a -4
// group before them), extended-data applications (-3), and the logical groups <AND AND>,
// <OR OR>, <XOR XOR> (two operands) and <NOT NOT> (one operand).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "adsdef.h"
#include "db/database.h"

namespace zyn::editor {

class SelectionFilter {
 public:
  SelectionFilter();
  ~SelectionFilter();
  SelectionFilter(SelectionFilter&&) noexcept;
  SelectionFilter& operator=(SelectionFilter&&) noexcept;

  // The filter of a chain whose node types are group codes; nothing with the reason (for a
  // person) when the chain is malformed. A null chain passes every entity.
  static std::unique_ptr<SelectionFilter> parse(const resbuf* chain, std::wstring& why);
  bool passes(const db::Database& db, const db::Object& entity) const;

  struct Node;

 private:
  std::unique_ptr<Node> root_;
};

}  // namespace zyn::editor

// The group-code table of each object type: which groups it has, in what order, with what
// defaults. One table per type drives entget, entmod, entmake and the DXF reader and writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/group.h"

namespace zyn::db {

enum FieldFlag : unsigned {
  kOptional = 0,      // present only when given
  kAlways = 1,        // present with its default when not given
  kRequired = 2,      // entmake fails without it
  kFlat = 4,          // a point without z (LWPOLYLINE vertices)
  kMarker = 8,        // a subclass marker (code 100, value the class name)
  kSamePoint = 16,    // a point that defaults to the point stored just before it
  kDirection = 32,    // a direction: a null one given is stored as the default
};

struct FieldSpec {
  int code = 0;
  unsigned flags = 0;
  double number = 0;               // default of a numeric field
  const wchar_t* text = nullptr;   // default of a string field, or the marker's class name
  Point3 point{};                  // default of a point field
  const wchar_t* name = nullptr;   // what the field is, for messages ("start", "radius")
  Text shared{};                   // text made once: the marker's class name, or the default text

  Value defaultValue() const;
};

struct TypeSpec {
  std::wstring name;               // DXF name: "LINE", "LAYER", "DICTIONARY"
  bool entity = false;             // has the common entity part (layer, colour, ...)
  std::vector<FieldSpec> head;     // fields before the repeated record
  std::vector<FieldSpec> repeat;   // one record, repeated; its first code starts a record
  std::vector<FieldSpec> tail;     // fields after the records
  int countCode = 0;               // a field that holds the number of records (LWPOLYLINE 90)
  // The class name of a marker whose text is null, from the given groups (POLYLINE, VERTEX).
  const wchar_t* (*dynamicMarker)(const Groups& input) = nullptr;

  bool hasCode(int code) const;
  bool inRepeat(int code) const;
};

// The table of a modelled type, or null for a type kept as its group list.
const TypeSpec* findTypeSpec(std::wstring_view dxfName);
// The groups every entity has (layer, linetype, colour, ...), in their order.
const std::vector<FieldSpec>& entityCommonFields();
// Entity groups that are not stored: paper-space flag and layout name follow from the owner.
bool isDerivedEntityCode(int code);

// Builds the stored groups of an object from a group list (entmake, entmod, a DXF file) by its
// type's table: table order, subclass markers, defaults, the record count. Groups with the codes
// -1, 0, 5, 330, 102 and -3/1001... must have been taken out by the caller. Unknown codes are
// reported in *unknown (when given) and left out. False with a message on a missing required
// group or a value of the wrong kind.
bool normalise(const TypeSpec& spec, const Groups& input, Groups& body, std::wstring* error,
               bool* unknown = nullptr);

}  // namespace zyn::db

// What each DXF group code holds, as a result buffer holds it: the one table that result
// buffers, entity lists, xdata and the DXF filers all read.
#pragma once

namespace zyn {

enum class GroupCodeKind {
  None,        // no value: not a group code, or the xdata sentinel -3
  String,      // text (also 320-329 and 1005, handles taken as their hexadecimal text)
  OwnHandle,   // 5 and 105: the object's own handle as hexadecimal text
  Real,
  Int16,
  Int32,
  Int64,
  Bool,        // 290-299: held as a 16-bit integer, 0 or 1
  Point,       // a 3D point; in a file its Y and Z follow at code +10 and +20
  Binary,      // a chunk of bytes (hexadecimal text in a file)
  ObjectName,  // a reference to another object: an entity name in a result buffer
};

// The kind of a group code (-4 to 1071); None for a code that holds nothing.
GroupCodeKind groupCodeKind(int code);

}  // namespace zyn

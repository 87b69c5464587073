// How the entity-data functions read and write a group: the class of its code, and the kind of
// value the host keeps in it.
#pragma once

namespace zyn::entities {

// The classes the entity-data functions know, by group code alone.
enum class GroupClass { Text, Point, Real, Integer, Name };
GroupClass classOf(int code);

// The value a group of this code holds in a result buffer.
enum class ValueKind { Text, Point, Real, Short, Long, Int64, Name, Binary, None };
ValueKind valueKindOf(int code);

// Points of these codes follow the UCS when points are wanted in the UCS; reals of these codes
// are angles.
inline bool isConvertedPoint(int code) { return code >= 10 && code <= 18; }
inline bool isAngle(int code) { return code >= 50 && code <= 58; }

}  // namespace zyn::entities

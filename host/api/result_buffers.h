// What a result buffer's value holds, by its type code (an RT code or a DXF group code).
#pragma once

namespace zyn {

enum class RbValueKind { None, Real, Point, Short, Long, Int64, String, Name, Binary };

RbValueKind rbValueKind(int restype);

}  // namespace zyn

// Converting between group lists and result-buffer chains.
#include "db/group_resbuf.h"

#include <algorithm>

#include "acutads.h"
#include "core/result_buffers.h"
#include "db/entity_names.h"

namespace zyn::db {

namespace {

// Binary chunks (310-319, 1004) travel as bytes in result buffers and as hexadecimal text here.
bool isBinaryCode(int code) { return rbValueKind(code) == RbValueKind::Binary; }

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool setBinary(resbuf* rb, const std::wstring& hex) {
  size_t n = std::min<size_t>(hex.size() / 2, 32767);
  rb->resval.rbinary.clen = short(n);
  rb->resval.rbinary.buf = newHostBytes(n ? n : 1);
  if (!rb->resval.rbinary.buf) return false;
  for (size_t i = 0; i < n; ++i) {
    int hi = hexValue(hex[2 * i]), lo = hexValue(hex[2 * i + 1]);
    rb->resval.rbinary.buf[i] = char((hi < 0 ? 0 : hi) * 16 + (lo < 0 ? 0 : lo));
  }
  return true;
}

std::wstring binaryText(const ads_binary& b) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring text;
  for (short i = 0; b.buf && i < b.clen; ++i) {
    unsigned char byte = (unsigned char)b.buf[i];
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text;
}

resbuf* toResbuf(const Database& db, const Group& g) {
  resbuf* rb = acutNewRb(g.code);
  if (!rb) return nullptr;
  rb->restype = short(g.code);
  if (g.code == -3) return rb;
  if (isBinaryCode(g.code)) {
    if (!setBinary(rb, g.str() ? *g.str() : L"")) {
      acutRelRb(rb);
      return nullptr;
    }
    return rb;
  }
  switch (groupKind(g.code)) {
    case GroupKind::String:
    case GroupKind::OwnHandle: rb->resval.rstring = acutNewString(g.str() ? g.str()->c_str() : L""); break;
    case GroupKind::Real: rb->resval.rreal = g.real(); break;
    case GroupKind::Int16:
    case GroupKind::Bool: rb->resval.rint = short(g.integer()); break;
    case GroupKind::Int32: rb->resval.rlong = int32_t(g.integer()); break;
    case GroupKind::Int64: rb->resval.mnInt64 = g.integer(); break;
    case GroupKind::Point: {
      Point3 p = g.point() ? *g.point() : Point3{};
      rb->resval.rpoint[0] = p.x, rb->resval.rpoint[1] = p.y, rb->resval.rpoint[2] = p.z;
      break;
    }
    case GroupKind::Handle: nameFromId(db.idOf(g.handle()), rb->resval.rlname); break;
    case GroupKind::Invalid: break;
  }
  return rb;
}

}  // namespace

resbuf* groupsToResbufs(const Database& db, const Groups& groups) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Group& g : groups) {
    resbuf* rb = toResbuf(db, g);
    if (!rb) {
      acutRelRb(head);
      return nullptr;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

std::optional<Groups> resbufsToGroups(const Database& db, const resbuf* chain, int* bad) {
  Groups out;
  int index = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext, ++index) {
    // RTDXF0 stands for group 0 where 0 would end an argument list (acutBuildList).
    int code = rb->restype == RTDXF0 ? 0 : rb->restype;
    auto fail = [&]() -> std::optional<Groups> {
      if (bad) *bad = index;
      return std::nullopt;
    };
    if (code == -3) {
      out.emplace_back(-3, std::monostate{});
      continue;
    }
    if (isBinaryCode(code)) {
      out.emplace_back(code, binaryText(rb->resval.rbinary));
      continue;
    }
    switch (groupKind(code)) {
      case GroupKind::String:
      case GroupKind::OwnHandle:
        if (!rb->resval.rstring) return fail();
        out.emplace_back(code, std::wstring(rb->resval.rstring));
        break;
      case GroupKind::Real: out.emplace_back(code, rb->resval.rreal); break;
      case GroupKind::Int16:
      case GroupKind::Bool: out.emplace_back(code, int32_t(rb->resval.rint)); break;
      case GroupKind::Int32: out.emplace_back(code, int32_t(rb->resval.rlong)); break;
      case GroupKind::Int64: out.emplace_back(code, int64_t(rb->resval.mnInt64)); break;
      case GroupKind::Point:
        out.emplace_back(code, Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
        break;
      case GroupKind::Handle: {
        const Object* o = db.get(idFromName(rb->resval.rlname));
        if (!o && !ads_name_nil(rb->resval.rlname)) return fail();
        out.emplace_back(code, HandleRef{o ? o->handle() : 0});
        break;
      }
      case GroupKind::Invalid: return fail();
    }
  }
  return out;
}

}  // namespace zyn::db

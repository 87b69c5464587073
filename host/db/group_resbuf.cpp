// Converting between group lists and result-buffer chains.
#include "db/group_resbuf.h"

#include "acutads.h"
#include "db/working_database.h"

namespace zyn::db {

namespace {

resbuf* toResbuf(const Database& db, const Group& g) {
  resbuf* rb = acutNewRb(g.code);
  if (!rb) return nullptr;
  rb->restype = short(g.code);
  if (g.code == -3) return rb;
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
    int code = rb->restype;
    auto fail = [&]() -> std::optional<Groups> {
      if (bad) *bad = index;
      return std::nullopt;
    };
    if (code == -3) {
      out.emplace_back(-3, std::monostate{});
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

// The one allocator of result buffers and host strings; it counts what is live so tests see leaks.
#include "core/result_buffers.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>
#include <cstdio>

#include "acutads.h"
#include "core/group_codes.h"
#include "platform/pool_blocks.h"

namespace zyn {

RbValueKind rbValueKind(int t) {
  switch (t) {
    case RTREAL: case RTANG: case RTORINT: return RbValueKind::Real;
    case RTPOINT: case RT3DPOINT: return RbValueKind::Point;
    case RTSHORT: return RbValueKind::Short;
    case RTLONG: return RbValueKind::Long;
    case RTINT64: case RTLONG_PTR: return RbValueKind::Int64;
    case RTSTR: case RTDXF0: return RbValueKind::String;  // RTDXF0: group 0 where 0 would end a list
    case RTENAME: case RTPICKS: return RbValueKind::Name;
    default: break;
  }
  if (t >= 5000) return RbValueKind::None;  // RTLB, RTLE, RTDOTE, RTNIL, RTT, RTVOID, RTNONE ...
  switch (groupCodeKind(t)) {
    case GroupCodeKind::String:
    case GroupCodeKind::OwnHandle: return RbValueKind::String;
    case GroupCodeKind::Real: return RbValueKind::Real;
    case GroupCodeKind::Int16:
    case GroupCodeKind::Bool: return RbValueKind::Short;
    case GroupCodeKind::Int32: return RbValueKind::Long;
    case GroupCodeKind::Int64: return RbValueKind::Int64;
    case GroupCodeKind::Point: return RbValueKind::Point;
    case GroupCodeKind::Binary: return RbValueKind::Binary;
    case GroupCodeKind::ObjectName: return RbValueKind::Name;
    case GroupCodeKind::None: break;
  }
  return RbValueKind::None;
}

namespace {
// Host services run one call at a time (an evaluation on another thread is waited for), so the
// counts need no atomic update, which would cost more than taking a node from the pool.
long liveNodes = 0;
long liveStrings = 0;

// Nodes and short strings are kept for reuse: an external call allocates and frees a few of
// each, and malloc would be most of its cost. Host services run one call at a time, so the
// lists need no lock. Sanitizer builds skip the reuse so that a use after free is caught.
#ifdef ZYN_SANITIZE_BUILD
constexpr bool kPooledNodes = false;
constexpr size_t kKeptStrings = 0;
#else
constexpr bool kPooledNodes = true;
constexpr size_t kKeptStrings = 4096;
#endif

// Nodes are carved from large blocks and go back to a free list of their own, however many: a
// chain of a million points (rdshx) then costs no million mallocs and frees. Like malloc's own
// free memory, the blocks stay with the process (platform::PoolBlocks hands them out); the
// pool needs no destructor, so a node released while the process ends is still safe.
class NodePool {
 public:
  resbuf* take() {
    if (free_ != nullptr) {
      resbuf* rb = free_;
      free_ = rb->rbnext;
      return rb;
    }
    if (next_ == end_ && !grow()) return nullptr;
    return next_++;
  }
  // The nodes from first to last, linked by rbnext: the free list is linked the same way, so a
  // released chain joins it whole, without a write to each node.
  void giveChain(resbuf* first, resbuf* last) {
    last->rbnext = free_;
    free_ = first;
  }

 private:
  bool grow() {
    size_t bytes = 0;
    next_ = static_cast<resbuf*>(blocks_.take(sizeof(resbuf), &bytes));
    end_ = next_ == nullptr ? nullptr : next_ + bytes / sizeof(resbuf);
    return next_ != nullptr;
  }
  platform::PoolBlocks blocks_;
  resbuf* free_ = nullptr;
  resbuf* next_ = nullptr;
  resbuf* end_ = nullptr;
};
NodePool nodePool;
constexpr size_t kShortString = 32;  // characters, terminator included

struct FreeList {
  std::vector<void*> items;
  ~FreeList() {
    for (void* p : items) std::free(p);
  }
};
// Plain globals rather than function statics: no guard to test on every allocation.
FreeList keptStringList;
FreeList& keptStrings() { return keptStringList; }

// Every host string and byte block has this header, so acdbFree knows how it was made.
struct alignas(16) BlockHeader {
  uint32_t magic;
  uint32_t isShort;  // a short string's block, which holds kShortString characters
};
constexpr uint32_t kBlockMagic = 0x7A796E33;  // "zyn3"

void* newBlock(size_t bytes) {
  bool isShort = bytes <= kShortString * sizeof(ACHAR);
  void* raw = nullptr;
  if (isShort) {
    auto& kept = keptStrings().items;
    if (!kept.empty()) {
      raw = kept.back();
      kept.pop_back();
    } else {
      raw = std::malloc(sizeof(BlockHeader) + kShortString * sizeof(ACHAR));
    }
  } else {
    raw = std::malloc(sizeof(BlockHeader) + bytes);
  }
  if (raw == nullptr) return nullptr;
  auto* header = static_cast<BlockHeader*>(raw);
  header->magic = kBlockMagic;
  header->isShort = isShort ? 1 : 0;
  ++liveStrings;
  return header + 1;
}

void freeBlock(void* p) {
  auto* header = static_cast<BlockHeader*>(p) - 1;
  if (header->magic != kBlockMagic) {
    std::fputs("zyn3: acdbFree was given memory the host did not hand out\n", stderr);
    std::abort();
  }
  header->magic = 0;
  --liveStrings;
  auto& kept = keptStrings().items;
  if (header->isShort && kept.size() < kKeptStrings) {
    kept.push_back(header);
    return;
  }
  std::free(header);
}

ACHAR* copyString(const ACHAR* s, size_t length) {
  auto* out = static_cast<ACHAR*>(newBlock((length + 1) * sizeof(ACHAR)));
  if (out == nullptr) return nullptr;
  std::wmemcpy(out, s, length);
  out[length] = 0;
  return out;
}

ACHAR* copyString(const ACHAR* s) {
  if (s == nullptr) return copyString(L"", 0);
  return copyString(s, std::wcslen(s));
}
}  // namespace

}  // namespace zyn

using zyn::RbValueKind;

resbuf* acutNewRb(int type) {
  resbuf* rb = zyn::kPooledNodes ? zyn::nodePool.take() : static_cast<resbuf*>(std::malloc(sizeof(resbuf)));
  if (rb == nullptr) return nullptr;
  std::memset(rb, 0, sizeof(resbuf));
  rb->restype = static_cast<short>(type);
  ++zyn::liveNodes;
  return rb;
}

int acutRelRb(resbuf* rb) {
  if (rb == nullptr) return RTNORM;
  resbuf* first = rb;
  resbuf* last = rb;
  long released = 0;
  for (; rb != nullptr; rb = rb->rbnext) {
    last = rb;
    ++released;
    // Points, the nodes of the longest chains, hold no memory of their own.
    if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) continue;
    switch (zyn::rbValueKind(rb->restype)) {
      case RbValueKind::String:
        if (rb->resval.rstring != nullptr) acdbFree(rb->resval.rstring);
        break;
      case RbValueKind::Binary:
        if (rb->resval.rbinary.buf != nullptr) acdbFree(rb->resval.rbinary.buf);
        break;
      default:
        break;
    }
  }
  zyn::liveNodes -= released;
  if (zyn::kPooledNodes) {
    zyn::nodePool.giveChain(first, last);
    return RTNORM;
  }
  while (first != nullptr) {
    resbuf* next = first->rbnext;
    std::free(first);
    first = next;
  }
  return RTNORM;
}

Acad::ErrorStatus acutNewString(const ACHAR* input, ACHAR*& output) {
  output = zyn::copyString(input);
  return output != nullptr ? Acad::eOk : Acad::eOutOfMemory;
}

ACHAR* acutNewString(const ACHAR* input) { return zyn::copyString(input); }

// Host strings and byte blocks are counted as strings.
void acdbFree(void* p) {
  if (p == nullptr) return;
  zyn::freeBlock(p);
}

AcutAllocCounts acutLiveAllocations() { return {zyn::liveNodes, zyn::liveStrings}; }

namespace zyn {
wchar_t* newHostString(std::wstring_view text) { return copyString(text.data(), text.size()); }

char* newHostBytes(size_t size) { return static_cast<char*>(newBlock(size == 0 ? 1 : size)); }
}  // namespace zyn

resbuf* acutBuildList(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  bool ok = true;
  for (int type = rtype; type != 0; type = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(type);
    if (rb == nullptr) {
      ok = false;
      break;
    }
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
    switch (zyn::rbValueKind(type)) {
      case RbValueKind::Real: rb->resval.rreal = va_arg(ap, double); break;
      case RbValueKind::Point: {
        const ads_real* p = va_arg(ap, const ads_real*);
        if (p == nullptr) { ok = false; break; }
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = p[2];
        break;
      }
      case RbValueKind::Short: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case RbValueKind::Long: rb->resval.rlong = va_arg(ap, int32_t); break;
      case RbValueKind::Int64: rb->resval.mnInt64 = va_arg(ap, int64_t); break;
      case RbValueKind::String: rb->resval.rstring = acutNewString(va_arg(ap, const ACHAR*)); break;
      case RbValueKind::Name: {
        const int64_t* n = va_arg(ap, const int64_t*);
        if (n == nullptr) { ok = false; break; }
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      case RbValueKind::Binary: ok = false; break;  // needs a length; not buildable this way
      case RbValueKind::None:
        if (type < 5000 && type != -3) ok = false;  // an unknown group code
        break;
    }
    if (!ok) break;
  }
  va_end(ap);
  if (!ok) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}

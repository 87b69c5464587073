// CKxResbufBase, one result-buffer node built from a value, and CKxResbuf, a handle on a chain.
#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "KxAdsClass.h"
#include "acutads.h"
#include "arxBaseTools.h"

static_assert(sizeof(CKxResbufBase) == sizeof(resbuf), "a node object is a resbuf");
static_assert(offsetof(CKxResbufBase, rbnext) == offsetof(resbuf, rbnext));
static_assert(offsetof(CKxResbufBase, restype) == offsetof(resbuf, restype));
static_assert(offsetof(CKxResbufBase, resval) == offsetof(resbuf, resval));

namespace {

// Clears every byte of the node, padding included, so that raw comparisons see only the fields.
void clearNode(CKxResbufBase* node, short type) {
  std::memset(static_cast<void*>(node), 0, sizeof(CKxResbufBase));
  node->restype = type;
}

}  // namespace

// --- CKxResbufBase ----------------------------------------------------------------------------

CKxResbufBase::CKxResbufBase(int value) {
  clearNode(this, RTSHORT);
  resval.rint = static_cast<short>(value);
}

CKxResbufBase::CKxResbufBase(long value) {
  clearNode(this, RTLONG);
  resval.rlong = static_cast<int32_t>(value);
}

CKxResbufBase::CKxResbufBase(double value) {
  clearNode(this, RTREAL);
  resval.rreal = value;
}

CKxResbufBase::CKxResbufBase(const wchar_t* text) {
  clearNode(this, RTSTR);
  resval.rstring = text != nullptr ? acutNewString(text) : nullptr;
}

CKxResbufBase::CKxResbufBase(ads_name name) {
  clearNode(this, RTENAME);
  resval.rlname[0] = name[0];
  resval.rlname[1] = name[1];
}

CKxResbufBase::CKxResbufBase(const ads_point point) {
  clearNode(this, RT3DPOINT);
  ads_point_set(point, resval.rpoint);
}

CKxResbufBase::CKxResbufBase(const CKxResbufBase& other) { *this = other; }

void* CKxResbufBase::operator new(size_t) { return acutNewRb(0); }

void CKxResbufBase::operator delete(void* node) { acutRelRb(static_cast<resbuf*>(node)); }

CKxResbufBase::operator resbuf&() { return *reinterpret_cast<resbuf*>(this); }

int CKxResbufBase::operator==(const CKxResbufBase& other) const {
  return rbnext == other.rbnext && restype == other.restype &&
         std::memcmp(&resval, &other.resval, sizeof resval) == 0;
}

int CKxResbufBase::operator!=(const CKxResbufBase& other) const { return !(*this == other); }

CKxResbufBase& CKxResbufBase::operator=(const CKxResbufBase& other) {
  if (this != &other) std::memcpy(static_cast<void*>(this), &other, sizeof(CKxResbufBase));
  return *this;
}

CKxResbufBase& CKxResbufBase::operator=(const resbuf& other) {
  if (static_cast<const void*>(this) != &other) std::memcpy(static_cast<void*>(this), &other, sizeof(resbuf));
  return *this;
}

void CKxResbufBase::FreeString() {
  if (restype == RTSTR && resval.rstring != nullptr) acdbFree(resval.rstring);
}

// --- CKxResbuf --------------------------------------------------------------------------------

namespace {

constexpr const wchar_t* kCopyRefused = L"危险!请不要这样使用链表";

// What a group or result type code holds, for GetDxfData.
enum class ValueKind { None, String, Point, Real, Short, Long, Name };

struct CodeRange {
  int first, last;
  ValueKind kind;
};

constexpr CodeRange kCodeRanges[] = {
    {0, 9, ValueKind::String},       {10, 37, ValueKind::Point},      {38, 59, ValueKind::Real},
    {60, 79, ValueKind::Short},      {80, 99, ValueKind::Long},       {100, 105, ValueKind::String},
    {106, 147, ValueKind::Real},     {148, 289, ValueKind::Short},    {290, 319, ValueKind::String},
    {320, 369, ValueKind::Name},     {370, 998, ValueKind::Point},    {999, 1009, ValueKind::String},
    {1010, 1039, ValueKind::Point},  {1040, 1059, ValueKind::Real},   {1060, 1070, ValueKind::Short},
    {1071, 1071, ValueKind::Long},
};

ValueKind kindOfCode(int code) {
  if (code == -1) return ValueKind::Name;
  if (code < 0) return ValueKind::None;
  for (const CodeRange& range : kCodeRanges)
    if (code >= range.first && code <= range.last) return range.kind;
  switch (code) {
    case RTREAL: return ValueKind::Real;
    case RTSHORT: return ValueKind::Short;
    case RTSTR: return ValueKind::String;
    case RTENAME: return ValueKind::Name;
    case RT3DPOINT: return ValueKind::Point;
    case RTLONG: return ValueKind::Long;
    default: return ValueKind::None;
  }
}

// The scratch node an index outside the list gives.
resbuf& scratchNode() {
  static resbuf node;
  node = resbuf{};
  node.restype = RTNONE;
  return node;
}

}  // namespace

CKxResbuf::CKxResbuf(bool autoRelease) : head_(nullptr), cursor_(nullptr), cursorIndex_(0), release_(autoRelease) {}

CKxResbuf::CKxResbuf(const resbuf* chain)
    : head_(const_cast<resbuf*>(chain)), cursor_(head_), cursorIndex_(0), release_(false) {}

CKxResbuf::CKxResbuf(int code, ...) : head_(nullptr), cursor_(nullptr), cursorIndex_(0), release_(true) {
  va_list args;
  va_start(args, code);
  resbuf* last = nullptr;
  for (; code != 0; code = va_arg(args, int)) {
    const wchar_t* text = va_arg(args, const wchar_t*);
    CKxResbufBase* node = new CKxResbufBase(0);
    node->restype = static_cast<short>(code == RTDXF0 ? 0 : code);
    node->resval.rstring = text != nullptr ? acutNewString(text) : nullptr;
    resbuf* linked = &static_cast<resbuf&>(*node);
    if (last == nullptr) {
      head_ = cursor_ = linked;
    } else {
      last->rbnext = linked;
    }
    last = linked;
  }
  va_end(args);
}

CKxResbuf::CKxResbuf(const CKxResbuf&) : head_(nullptr), cursor_(nullptr), cursorIndex_(0), release_(false) {
  _KxDAlert(kCopyRefused);
}

void CKxResbuf::operator=(const CKxResbuf&) { _KxDAlert(kCopyRefused); }

CKxResbuf::~CKxResbuf() {
  if (release_ && head_ != nullptr) acutRelRb(head_);
}

CKxResbuf::operator resbuf*() { return head_; }

CKxResbuf::operator void*() { return head_; }

int CKxResbuf::operator!() const { return head_ == nullptr; }

CKxResbuf& CKxResbuf::operator=(const resbuf* chain) {
  head_ = cursor_ = const_cast<resbuf*>(chain);
  cursorIndex_ = 0;
  return *this;
}

bool CKxResbuf::GetDxfData(int code, void* out) const {
  const resbuf* node = head_;
  while (node != nullptr && node->restype != code) node = node->rbnext;
  if (node == nullptr) return true;
  switch (kindOfCode(code)) {
    case ValueKind::Real: std::memcpy(out, &node->resval.rreal, sizeof(double)); return true;
    case ValueKind::Short: std::memcpy(out, &node->resval.rint, sizeof(short)); return true;
    case ValueKind::Long: std::memcpy(out, &node->resval.rlong, sizeof(int32_t)); return true;
    case ValueKind::Name: std::memcpy(out, node->resval.rlname, sizeof(ads_name)); return true;
    case ValueKind::Point: std::memcpy(out, node->resval.rpoint, sizeof(ads_point)); return true;
    case ValueKind::String:
      std::wcscpy(static_cast<wchar_t*>(out), node->resval.rstring != nullptr ? node->resval.rstring : L"");
      return true;
    case ValueKind::None: break;
  }
  return false;
}

void CKxResbuf::RelRb() {
  if (head_ == nullptr) return;
  acutRelRb(head_);
  head_ = cursor_ = nullptr;
  cursorIndex_ = 0;
}

int CKxResbuf::Length() const {
  int count = 0;
  for (const resbuf* node = head_; node != nullptr; node = node->rbnext) ++count;
  return count;
}

resbuf& CKxResbuf::operator[](int index) {
  if (index < 0) return scratchNode();
  const bool fromCursor = cursor_ != nullptr && index >= cursorIndex_;
  resbuf* node = fromCursor ? cursor_ : head_;
  int at = fromCursor ? cursorIndex_ : 0;
  for (; node != nullptr && at < index; ++at) node = node->rbnext;
  if (node == nullptr) return scratchNode();  // past the end: the cursor stays where it was
  cursor_ = node;
  cursorIndex_ = at;
  return *cursor_;
}

void CKxResbuf::Append(resbuf* chain) {
  if (chain == nullptr) return;
  if (head_ == nullptr) {
    head_ = cursor_ = chain;
    cursorIndex_ = 0;
    return;
  }
  resbuf* last = head_;
  while (last->rbnext != nullptr) last = last->rbnext;
  last->rbnext = chain;
}

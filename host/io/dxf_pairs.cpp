// Reading and writing DXF group-code pairs.
#include "io/dxf_pairs.h"

#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "db/entity_data.h"
#include "io/dxf_numbers.h"
#include "platform/replacement.h"

namespace zyn::io {

using db::Group;
using db::GroupKind;

namespace {

constexpr unsigned kMaxLine = kDxfMaxLineBytes + 1;

bool parseInteger(std::string_view text, int64_t& out) {
  text = trimDxfValue(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc() && end == text.data() + text.size()) return true;
  // Some writers put integers as reals ("1.0"); take them when they are whole.
  double real;
  if (!parseDxfReal(text, real) || real != std::floor(real) || std::fabs(real) > 9.2e18) return false;
  out = int64_t(real);
  return true;
}

bool parseHex(std::string_view text, uint64_t& out) {
  text = trimDxfValue(text);
  if (text.empty() || text.size() > 16) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool DxfPairReader::fail(std::string message) {
  if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + message;
  return false;
}

void DxfPairReader::setCodec(DxfTextCodec codec) {
  codec_ = std::move(codec);
  shared_.clear();
  recent_.clear();
}

bool DxfPairReader::readPair(int& code, std::string_view& value) {
  if (!pending_.empty()) {
    fresh_ = nullptr;
    code = pending_.front().first;
    taken_ = std::move(pending_.front().second);
    pending_.pop_front();
    value = taken_;
    return true;
  }
  return readFreshPair(code, value);
}

bool DxfPairReader::readFreshPair(int& code, std::string_view& value) {
  fresh_ = source_.next(value);
  if (!fresh_) {
    if (!source_.error().empty()) {
      line_ = source_.errorLine();
      if (error_.empty()) error_ = source_.error();
    }
    return false;
  }
  code = fresh_->code;
  line_ = source_.line();
  return true;
}

bool DxfPairReader::realOf(std::string_view value, double& out) const {
  if (!fresh_ || !fresh_->real) return parseDxfReal(value, out);
  out = fresh_->value;
  return fresh_->realOk;
}

// The text of a string group; values that recur are decoded once and shared.
db::Text DxfPairReader::text(int code, std::string_view bytes) {
  constexpr size_t kLongestShared = 48, kMostShared = 8192;
  const bool recurs = code != 1 && !(code >= 300 && code <= 319) && bytes.size() <= kLongestShared;
  if (!recurs) return db::Text(codec_.decode(bytes));
  constexpr size_t kRecent = 256;
  if (recent_.empty()) recent_.resize(kRecent);
  size_t key = bytes.size() * 31 + size_t(code) * 17;
  if (!bytes.empty()) key += size_t((unsigned char)bytes.front()) * 7 + (unsigned char)bytes.back() + (unsigned char)bytes[bytes.size() / 2] * 13;
  Recent& recent = recent_[key % kRecent];
  if (!recent.text.empty() && recent.bytes == bytes) return recent.text;
  db::Text t;
  if (auto it = shared_.find(bytes); it != shared_.end()) {
    t = it->second;
  } else {
    t = db::Text(codec_.decode(bytes));
    if (shared_.size() < kMostShared) shared_.emplace(std::string(bytes), t);
  }
  recent.bytes.assign(bytes);
  recent.text = t;
  return t;
}

namespace {
std::string quoted(std::string_view value) { return "\"" + std::string(value.substr(0, 40)) + "\""; }
}  // namespace

bool DxfPairReader::toGroup(int code, std::string_view value, Group& group) {
  referenceText_.clear();
  group.code = code;
  group.is2d = false;
  switch (db::groupKind(code)) {
    case GroupKind::String:
      group.value = text(code, value);
      return true;
    case GroupKind::OwnHandle:
      group.value = db::Text(std::wstring(value.begin(), value.end()));
      return true;
    case GroupKind::Real: {
      double d;
      if (!realOf(value, d)) return fail(quoted(value) + " is not a number");
      group.value = d;
      return true;
    }
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Bool:
    case GroupKind::Int64: {
      int64_t i;
      if (!parseInteger(value, i)) return fail(quoted(value) + " is not an integer");
      if (db::groupKind(code) == GroupKind::Int64) {
        group.value = i;
        return true;
      }
      if (i < INT32_MIN || i > INT32_MAX) return fail("integer out of range");
      if (db::groupKind(code) == GroupKind::Int16 && (i < -32768 || i > 65535)) return fail("integer out of range");
      // Unsigned 16-bit values (colour, flags) read as their signed form.
      if (db::groupKind(code) == GroupKind::Int16 && i > 32767) i -= 65536;
      group.value = int32_t(i);
      return true;
    }
    case GroupKind::Handle: {
      // A reference that holds no handle (some writers put a style's name there, or nothing)
      // points nowhere: the drawing is read as it would be without it.
      uint64_t h;
      if (!parseHex(value, h)) {
        h = 0;
        referenceText_ = trimDxfValue(value);
      }
      group.value = db::HandleRef{h};
      return true;
    }
    case GroupKind::Point: return readPoint(code, value, group);
    case GroupKind::Invalid: break;
  }
  return fail("group code " + std::to_string(code) + " is not valid");
}

// The coordinate of the code among the next pairs up to the object's end (the next group 0),
// taken out of them; false when the object has none. The search looks a few pairs ahead only:
// the old files that order coordinates by axis have short objects, and a longer search would
// make a long object of misplaced coordinates quadratic to read.
bool DxfPairReader::gatherCoordinate(int code, std::string& value) {
  constexpr size_t kLookAhead = 64;
  for (size_t i = 0; i < kLookAhead; ++i) {
    if (i == pending_.size()) {
      int c;
      std::string_view v;
      if (!readFreshPair(c, v)) return false;
      pending_.emplace_back(c, std::string(v));
      fresh_ = nullptr;  // it is pending now: no longer the pair read last
    }
    if (pending_[i].first == 0) return false;
    if (pending_[i].first == code) {
      value = std::move(pending_[i].second);
      pending_.erase(pending_.begin() + std::ptrdiff_t(i));
      return true;
    }
  }
  return false;
}

// A point from its x and the y and z that follow it; when the y does not follow at once, the
// object's pairs are searched for it, as old files order coordinates by axis.
bool DxfPairReader::readPoint(int code, std::string_view value, Group& group) {
  db::Point3 p;
  if (!realOf(value, p.x)) return fail(quoted(value) + " is not a number");
  const int yCode = code + 10, zCode = code + 20;
  group.is2d = true;
  int c;
  std::string_view v;
  if (!readPair(c, v)) return error_.empty() ? fail("group " + std::to_string(code) + " lacks its y coordinate") : false;
  if (c == yCode) {
    if (!realOf(v, p.y)) return fail(quoted(v) + " is not a number");
    if (readPair(c, v)) {
      if (c == zCode) {
        if (!realOf(v, p.z)) return fail(quoted(v) + " is not a number");
        group.is2d = false;
      } else {
        putBack(c, v);
      }
    }
  } else {
    putBack(c, v);
    std::string gathered;
    if (!gatherCoordinate(yCode, gathered))
      return error_.empty() ? fail("group " + std::to_string(code) + " lacks its y coordinate") : false;
    if (!parseDxfReal(gathered, p.y)) return fail(quoted(gathered) + " is not a number");
    if (gatherCoordinate(zCode, gathered)) {
      if (!parseDxfReal(gathered, p.z)) return fail(quoted(gathered) + " is not a number");
      group.is2d = false;
    }
  }
  if (!error_.empty()) return false;
  group.value = p;
  return true;
}

bool DxfPairReader::next(Group& group) {
  if (hasUnread_) {
    hasUnread_ = false;
    referenceText_.clear();
    group = std::move(unread_);
    return true;
  }
  int code;
  std::string_view value;
  if (!readPair(code, value)) return false;
  return toGroup(code, value, group);
}

void DxfPairReader::unread(Group group) {
  unread_ = std::move(group);
  hasUnread_ = true;
}

// --- writing ---------------------------------------------------------------------------------

namespace {
constexpr size_t kFlushAt = 1 << 20;
}  // namespace

DxfPairWriter::DxfPairWriter(platform::FileReplacement& file) : DL_Writer(DL_Codes::AC1015), file_(&file) {
  buffer_.resize(kFlushAt + kMaxLine + 64);
}

DxfPairWriter::DxfPairWriter(size_t room) : DL_Writer(DL_Codes::AC1015), file_(nullptr) { buffer_.reserve(room); }

char* DxfPairWriter::room(size_t n) const {
  if (!file_) {
    // The room grows by doubling, and only the bytes asked for are made.
    if (used_ + n > buffer_.capacity()) buffer_.reserve(std::max(used_ + n, 2 * buffer_.capacity()));
    if (used_ + n > buffer_.size()) buffer_.resize(used_ + n);
    return buffer_.data() + used_;
  }
  if (used_ + n > buffer_.size() || used_ >= kFlushAt) {
    flush();
    if (n > buffer_.size()) buffer_.resize(n);
  }
  return buffer_.data() + used_;
}

// The group code right-aligned in three columns, and its line break.
char* DxfPairWriter::code(char* out, int gc) {
  using CodeLine = std::array<char, 4>;
  static const auto kLines = [] {
    std::array<CodeLine, 1000> lines{};
    for (int c = 0; c < 1000; ++c)
      lines[size_t(c)] = {c >= 100 ? char('0' + c / 100) : ' ', c >= 10 ? char('0' + c / 10 % 10) : ' ', char('0' + c % 10), '\n'};
    return lines;
  }();
  if (gc >= 0 && gc < 1000) {
    std::memcpy(out, kLines[size_t(gc)].data(), 4);
    return out + 4;
  }
  char text[16];
  const size_t n = size_t(std::to_chars(text, text + sizeof text, gc).ptr - text);
  for (size_t i = n; i < 3; ++i) *out++ = ' ';
  std::memcpy(out, text, n);
  out[n] = '\n';
  return out + n + 1;
}

bool DxfPairWriter::flush() const {
  if (!file_) return !failed_;
  if (!failed_ && used_ > 0 && !file_->write(buffer_.data(), used_)) failed_ = true;
  used_ = 0;
  return !failed_;
}

void DxfPairWriter::append(DxfPairWriter& other) const {
  if (other.failed_) {
    if (problem_.empty()) problem_ = other.problem_;
    failed_ = true;
  }
  // A piece as large as the buffer goes to the file at once rather than through it.
  if (file_ && other.used_ >= kFlushAt) {
    flush();
    if (!failed_ && !file_->write(other.buffer_.data(), other.used_)) failed_ = true;
  } else {
    std::memcpy(room(other.used_), other.buffer_.data(), other.used_);
    used_ += other.used_;
  }
  other.used_ = 0;
  other.failed_ = false;
  other.problem_.clear();
}

void DxfPairWriter::dxfReal(int gc, double value) const {
  char* out = code(room(16 + kNumberRoom), gc);
  out = writeReal(out, value);
  *out++ = '\n';
  done(out);
}

void DxfPairWriter::dxfInt(int gc, int value) const {
  char* out = code(room(16 + kNumberRoom), gc);
  out = writeInteger(out, value);
  *out++ = '\n';
  done(out);
}

void DxfPairWriter::dxfHex(int gc, int value) const { handle(gc, uint64_t(unsigned(value))); }

void DxfPairWriter::dxfString(int gc, const char* value) const { dxfString(gc, std::string(value ? value : "")); }

void DxfPairWriter::dxfString(int gc, const std::string& value) const {
  if (value.size() > kDxfMaxLineBytes) {
    // Written, the file could not be read back: better no file than that one.
    if (problem_.empty())
      problem_ = "a value of group " + std::to_string(gc) + " is longer than " + std::to_string(kDxfMaxLineBytes) +
                 " bytes in the file's code page";
    failed_ = true;
    return;
  }
  char* out = code(room(16 + value.size() + 1), gc);
  // Texts come here with their control characters written as ^ pairs; a line break that is
  // still there (an own handle, a class name) would end the pair early.
  for (char c : value) *out++ = (c == '\n' || c == '\r') ? ' ' : c;
  *out++ = '\n';
  done(out);
}

void DxfPairWriter::text(int gc, std::wstring_view text) const {
  // Printable ASCII without carets is written as it is; anything else goes through the codec.
  if (text.size() <= kDxfMaxLineBytes) {
    char* start = code(room(16 + text.size() + 1), gc);
    char* out = start;
    bool plain = true;
    for (wchar_t c : text) {
      if (c < 32 || c >= 0x7F || c == L'^') {
        plain = false;
        break;
      }
      *out++ = char(c);
    }
    if (plain) {
      *out++ = '\n';
      done(out);
      return;
    }
  }
  dxfString(gc, codec.encode(text));
}

void DxfPairWriter::handle(int gc, uint64_t h) const {
  char* out = code(room(16 + kNumberRoom), gc);
  out = writeHandle(out, h);
  *out++ = '\n';
  done(out);
}

void DxfPairWriter::group(const Group& g) const {
  switch (db::groupKind(g.code)) {
    case GroupKind::String:
    case GroupKind::OwnHandle:
      if (auto* s = g.str()) text(g.code, *s);
      else dxfString(g.code, "");
      return;
    case GroupKind::Real: dxfReal(g.code, g.real()); return;
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Bool: dxfInt(g.code, int(g.integer())); return;
    case GroupKind::Int64: {
      char* out = code(room(16 + kNumberRoom), g.code);
      out = writeInteger(out, g.integer());
      *out++ = '\n';
      done(out);
      return;
    }
    case GroupKind::Handle: handle(g.code, g.handle()); return;
    case GroupKind::Point: {
      db::Point3 p = g.point() ? *g.point() : db::Point3{};
      dxfReal(g.code, p.x);
      dxfReal(g.code + 10, p.y);
      if (!g.is2d) dxfReal(g.code + 20, p.z);
      return;
    }
    case GroupKind::Invalid: return;
  }
}

}  // namespace zyn::io

// Reading and writing DXF group-code pairs.
#include "io/dxf_pairs.h"

#include <dl_dxf.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "db/entity_data.h"
#include "platform/replacement.h"

namespace zyn::io {

using db::Group;
using db::GroupKind;

namespace {

// Room for the longest value the writer lets through, and its terminator.
constexpr unsigned kMaxLine = kDxfMaxLineBytes + 1;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool parseReal(std::string_view text, double& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool parseInteger(std::string_view text, int64_t& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc() && end == text.data() + text.size()) return true;
  // Some writers put integers as reals ("1.0"); take them when they are whole.
  double real;
  if (!parseReal(text, real) || real != std::floor(real) || std::fabs(real) > 9.2e18) return false;
  out = int64_t(real);
  return true;
}

bool parseHex(std::string_view text, uint64_t& out) {
  text = trim(text);
  if (text.empty() || text.size() > 16) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool DxfPairReader::fail(std::string message) {
  if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + message;
  return false;
}

// One line as dxflib's getStrippedLine takes it (up to a NUL, without its line break, and
// without the spaces and tabs around it when strip is set), read into a buffer kept between lines.
bool DxfPairReader::getStrippedLine(std::string& text, bool strip) {
  if (in_.eof()) {
    text.clear();
    return false;
  }
  if (lineBuffer_.empty()) lineBuffer_.resize(kMaxLine + 1);
  char* line = lineBuffer_.data();
  line[0] = '\0';
  in_.getline(line, kMaxLine);
  size_t end = std::strlen(line), begin = 0;
  auto strippedAtEnd = [&](char c) { return c == '\n' || c == '\r' || (strip && (c == ' ' || c == '\t')); };
  while (end > 0 && strippedAtEnd(line[end - 1])) --end;
  if (strip)
    while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
  text.assign(line + begin, end - begin);
  return true;
}

bool DxfPairReader::readLine(std::string& text, bool strip) {
  if (!getStrippedLine(text, strip)) return false;
  if (in_.fail()) {
    if (!in_.eof()) return fail("the line is longer than " + std::to_string(kMaxLine) + " characters");
    if (text.empty()) return false;  // nothing more: the stream ended on a line break
  }
  ++line_;
  return true;
}

bool DxfPairReader::readPair(int& code, std::string& value) {
  if (!pending_.empty()) {
    code = pending_.front().first;
    value = std::move(pending_.front().second);
    pending_.pop_front();
    return true;
  }
  return readFreshPair(code, value);
}

bool DxfPairReader::readFreshPair(int& code, std::string& value) {
  std::string& codeText = codeText_;
  if (!readLine(codeText, true)) return false;
  std::string_view digits = trim(codeText);
  int parsed = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || parsed < -5 || parsed > 1071)
    return fail("\"" + codeText.substr(0, 40) + "\" is not a group code");
  if (!readLine(value, false)) return error_.empty() ? fail("the file ends after a group code: it may be truncated") : false;
  code = parsed;
  return true;
}

bool DxfPairReader::toGroup(int code, const std::string& value, Group& group) {
  referenceText_.clear();
  group.code = code;
  group.is2d = false;
  switch (db::groupKind(code)) {
    case GroupKind::String:
      group.value = codec.decode(value);
      return true;
    case GroupKind::OwnHandle:
      group.value = std::wstring(value.begin(), value.end());
      return true;
    case GroupKind::Real: {
      double d;
      if (!parseReal(value, d)) return fail("\"" + value.substr(0, 40) + "\" is not a number");
      group.value = d;
      return true;
    }
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Bool:
    case GroupKind::Int64: {
      int64_t i;
      if (!parseInteger(value, i)) return fail("\"" + value.substr(0, 40) + "\" is not an integer");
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
        referenceText_ = trim(value);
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
      std::string v;
      if (!readFreshPair(c, v)) return false;
      pending_.emplace_back(c, std::move(v));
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
bool DxfPairReader::readPoint(int code, const std::string& value, Group& group) {
  db::Point3 p;
  if (!parseReal(value, p.x)) return fail("\"" + value.substr(0, 40) + "\" is not a number");
  const int yCode = code + 10, zCode = code + 20;
  group.is2d = true;
  int c;
  std::string& v = pointValue_;
  if (!readPair(c, v)) return error_.empty() ? fail("group " + std::to_string(code) + " lacks its y coordinate") : false;
  if (c == yCode) {
    if (!parseReal(v, p.y)) return fail("\"" + v.substr(0, 40) + "\" is not a number");
    if (readPair(c, v)) {
      if (c == zCode) {
        if (!parseReal(v, p.z)) return fail("\"" + v.substr(0, 40) + "\" is not a number");
        group.is2d = false;
      } else {
        putBack(c, std::move(v));
      }
    }
  } else {
    putBack(c, std::move(v));
    if (!gatherCoordinate(yCode, v)) return error_.empty() ? fail("group " + std::to_string(code) + " lacks its y coordinate") : false;
    if (!parseReal(v, p.y)) return fail("\"" + v.substr(0, 40) + "\" is not a number");
    if (gatherCoordinate(zCode, v)) {
      if (!parseReal(v, p.z)) return fail("\"" + v.substr(0, 40) + "\" is not a number");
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
  if (!readPair(code, value_)) return false;
  return toGroup(code, value_, group);
}

void DxfPairReader::unread(Group group) {
  unread_ = std::move(group);
  hasUnread_ = true;
}

// --- writing ---------------------------------------------------------------------------------

DxfPairWriter::DxfPairWriter(platform::FileReplacement& file) : DL_Writer(DL_Codes::AC1015), file_(file) {
  buffer_.reserve(1 << 20);
}

void DxfPairWriter::code(int gc) const {
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, gc);
  (void)ec;
  size_t n = size_t(end - text);
  if (n < 3) buffer_.append(3 - n, ' ');
  buffer_.append(text, n);
  buffer_ += '\n';
}

void DxfPairWriter::maybeFlush() const {
  if (buffer_.size() >= (1 << 20)) flush();
}

bool DxfPairWriter::flush() const {
  if (failed_) return false;
  if (!buffer_.empty() && !file_.write(buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
  return !failed_;
}

void DxfPairWriter::dxfReal(int gc, double value) const {
  code(gc);
  if (!std::isfinite(value)) value = 0;
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  (void)ec;
  std::string_view s(text, size_t(end - text));
  buffer_ += s;
  if (s.find_first_of(".e") == std::string_view::npos) buffer_ += ".0";
  buffer_ += '\n';
  maybeFlush();
}

void DxfPairWriter::dxfInt(int gc, int value) const {
  code(gc);
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  (void)ec;
  buffer_.append(text, size_t(end - text));
  buffer_ += '\n';
  maybeFlush();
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
  code(gc);
  // Texts come here with their control characters written as ^ pairs; a line break that is
  // still there (an own handle, a class name) would end the pair early.
  for (char c : value) buffer_ += (c == '\n' || c == '\r') ? ' ' : c;
  buffer_ += '\n';
  maybeFlush();
}

void DxfPairWriter::text(int gc, std::wstring_view text) const { dxfString(gc, codec.encode(text)); }

void DxfPairWriter::handle(int gc, uint64_t h) const {
  std::wstring text = db::handleText(h);
  dxfString(gc, std::string(text.begin(), text.end()));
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
    case GroupKind::Int64: dxfString(g.code, std::to_string(g.integer())); return;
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

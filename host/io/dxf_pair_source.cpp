// Splitting a DXF file into its pairs ahead of their use.
#include "io/dxf_pair_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>


namespace zyn::io {

namespace {

// Room for the longest value the writer lets through, and its terminator.
constexpr unsigned kMaxLine = kDxfMaxLineBytes + 1;
// The file is read this many bytes at a time.
constexpr size_t kBlock = 1 << 18;
// A piece holds this many pairs at most: some tens of kilobytes of a file.
constexpr size_t kPairsPerPiece = 1024;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The group code of a stripped line of one to four digits, or -1000.
int plainCode(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return -1000;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1000;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The codes of coordinates and other reals, as most pairs of a drawing have them; a real of
// another code is read when it is used.
bool holdsReal(int code) {
  return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
         (code >= 1010 && code <= 1059);
}

}  // namespace

std::string_view trimDxfValue(std::string_view text) { return trim(text); }

bool parseDxfReal(std::string_view text, double& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

DxfPairSource::~DxfPairSource() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard guard(lock_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void DxfPairSource::readAhead() {
  if (thread_.joinable() || finished_) return;
  // The pieces and the block take their room here, not in the thread's own part of the heap,
  // where it could not be used again once the file is read.
  for (Piece& piece : ring_) {
    piece.pairs.reserve(kPairsPerPiece);
    piece.bytes.reserve(kPairsPerPiece * 16);
  }
  block_.reserve(kBlock + kDxfMaxLineBytes + 1);
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the pieces are split as they are needed.
  }
}

void DxfPairSource::run() {
  for (;;) {
    std::unique_lock guard(lock_);
    // At most all but one of the ring ready (the last is the piece in use); once it is full,
    // the splitting waits until the pieces are mostly used, not for each one.
    if (made_ - taken_ == kRing - 1) changed_.wait(guard, [&] { return stop_ || made_ - taken_ <= kResumeAt; });
    if (stop_) return;
    Piece& piece = ring_[made_ % kRing];
    guard.unlock();
    split(piece);
    guard.lock();
    ++made_;
    const bool ended = piece.last || !piece.error.empty();
    guard.unlock();
    changed_.notify_all();
    if (ended) return;
  }
}

const DxfRawPair* DxfPairSource::nextPiece(std::string_view& value) {
  for (;;) {
    if (pair_ != pairsEnd_) return next(value);
    if (taken_ > 0) {
      const Piece& piece = ring_[(taken_ - 1) % kRing];
      if (piece.last || !piece.error.empty()) {
        if (!finished_) finish(piece);
        return nullptr;
      }
    }
    if (!thread_.joinable()) {
      split(ring_[made_ % kRing]);
      ++made_;
      ++taken_;
    } else {
      bool resume;
      {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [&] { return made_ > taken_; });
        ++taken_;  // the piece before is free again
        resume = made_ - taken_ == kResumeAt;
      }
      if (resume) changed_.notify_all();
    }
    const Piece& piece = ring_[(taken_ - 1) % kRing];
    firstPair_ = pair_ = piece.pairs.data();
    firstLine_ = piece.firstLine;
    pairsEnd_ = pair_ + piece.pairs.size();
    bytes_ = piece.bytes.data();
  }
}

// Keeps how the input ended and gives back the room of the block and the pieces, which the
// objects made after the file's end may use.
void DxfPairSource::finish(const Piece& last) {
  finished_ = true;
  error_ = last.error;
  errorLine_ = last.errorLine;
  if (thread_.joinable()) thread_.join();  // it ends after the last piece
  std::vector<char>().swap(block_);
  for (Piece& piece : ring_) {
    std::string().swap(piece.bytes);
    std::vector<DxfRawPair>().swap(piece.pairs);
  }
  firstPair_ = pair_ = pairsEnd_ = nullptr;
}

void DxfPairSource::split(Piece& piece) {
  piece.bytes.clear();
  piece.pairs.clear();
  piece.firstLine = line_;
  piece.last = false;
  piece.error.clear();
  while (piece.pairs.size() < kPairsPerPiece) {
    int code;
    std::string_view value;
    if (!readPair(code, value)) {
      piece.last = splitError_.empty();
      piece.error = splitError_;
      piece.errorLine = line_;
      return;
    }
    DxfRawPair pair{0, uint32_t(piece.bytes.size()), uint32_t(value.size()), int16_t(code), false, false};
    if (holdsReal(code)) {
      pair.real = true;
      pair.realOk = parseDxfReal(value, pair.value);
    }
    piece.bytes.append(value);
    piece.pairs.push_back(pair);
  }
}

bool DxfPairSource::fail(std::string message) {
  if (splitError_.empty()) splitError_ = "line " + std::to_string(line_) + ": " + message;
  return false;
}

// Moves what is left of the block to its front and reads more behind it; false when nothing
// more came.
bool DxfPairSource::fill() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(block_.data(), block_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (block_.size() < end_ + kBlock) block_.resize(end_ + kBlock);
  in_.read(block_.data() + end_, std::streamsize(block_.size() - end_));
  const size_t got = size_t(in_.gcount());
  end_ += got;
  if (got == 0 || !in_) atEnd_ = true;
  blockHasNul_ = std::memchr(block_.data() + begin_, '\0', end_ - begin_) != nullptr;
  return got > 0;
}

// The next line without its line break; the last line counts when it is not empty. A line may
// have up to kDxfMaxLineBytes bytes before its line feed.
bool DxfPairSource::nextRawLine(std::string_view& line) {
  size_t searched = 0;
  for (;;) {
    const char* from = block_.data() + begin_ + searched;
    const size_t available = end_ - begin_;
    const size_t limit = std::min(available, kDxfMaxLineBytes + 1);
    const void* lf = limit > searched ? std::memchr(from, '\n', limit - searched) : nullptr;
    if (lf) {
      const size_t length = size_t(static_cast<const char*>(lf) - (block_.data() + begin_));
      line = std::string_view(block_.data() + begin_, length);
      begin_ += length + 1;
      return true;
    }
    if (available > kDxfMaxLineBytes)
      return fail("the line is longer than " + std::to_string(kMaxLine) + " characters");
    searched = available;
    if (!fill()) {
      if (begin_ == end_) return false;
      line = std::string_view(block_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return true;
    }
  }
}

// One line as dxflib's getStrippedLine takes it: up to a NUL, without its line break, and
// without the spaces and tabs around it when strip is set.
bool DxfPairSource::readLine(std::string_view& text, bool strip) {
  std::string_view raw;
  if (!nextRawLine(raw)) return false;
  ++line_;
  // The line's start and length as two numbers: read back as one view, the view just stored
  // in two halves would wait for both.
  const char* const data = raw.data();
  size_t size = raw.size();
  if (const void* nul = blockHasNul_ ? std::memchr(data, '\0', size) : nullptr)
    size = size_t(static_cast<const char*>(nul) - data);
  auto strippedAtEnd = [&](char c) { return c == '\r' || c == '\n' || (strip && (c == ' ' || c == '\t')); };
  while (size > 0 && strippedAtEnd(data[size - 1])) --size;
  size_t start = 0;
  if (strip)
    while (start < size && (data[start] == ' ' || data[start] == '\t')) ++start;
  text = std::string_view(data + start, size - start);
  return true;
}

// A code line as most files write it ("  10", spaces and up to four digits, LF or CR LF), taken
// from the block at once; false (nothing taken) for any other line.
bool DxfPairSource::takePlainCodeLine(int& code) {
  const char* const start = block_.data() + begin_;
  const char* const end = block_.data() + end_;
  if (blockHasNul_ || end - start < 8) return false;
  const char* p = start;
  while (p < end && *p == ' ') ++p;
  const char* const digits = p;
  int n = 0;
  while (p < end && p - digits < 4 && *p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
  if (p == digits || n > 1071) return false;
  if (p < end && *p == '\r') ++p;
  if (p == end || *p != '\n') return false;
  begin_ += size_t(p + 1 - start);
  ++line_;
  code = n;
  return true;
}

bool DxfPairSource::readPair(int& code, std::string_view& value) {
  if (!splitError_.empty()) return false;
  if (takePlainCodeLine(code)) {
    if (!readLine(value, false))
      return splitError_.empty() ? fail("the file ends after a group code: it may be truncated") : false;
    return true;
  }
  std::string_view digits;
  if (!readLine(digits, true)) return false;
  int parsed = plainCode(digits);
  if (parsed == -1000) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) parsed = -1000;
  }
  if (parsed < -5 || parsed > 1071)
    return fail("\"" + std::string(digits.substr(0, 40)) + "\" is not a group code");
  if (!readLine(value, false))
    return splitError_.empty() ? fail("the file ends after a group code: it may be truncated") : false;
  code = parsed;
  return true;
}

}  // namespace zyn::io

// The transcript: lines in memory, written through to a file when one is open.
#include "editor/transcript.h"

#include <charconv>
#include <cstdint>

#include "platform/utf8.h"

namespace zyn {

namespace {

void appendPoint(std::string& out, const std::array<double, 3>& p) {
  char digits[64];
  for (size_t i = 0; i < p.size(); ++i) {
    if (i > 0) out.push_back(',');
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, p[i]);
    if (ec != std::errc()) out.push_back('?');
    else out.append(digits, end);
  }
}

}  // namespace

bool Transcript::openFile(const std::string& path, std::string* error) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ != nullptr) return true;
  if (error) *error = "cannot write the transcript " + path;
  return false;
}

Transcript::~Transcript() {
  if (file_ != nullptr) std::fclose(file_);
}

void Transcript::record(std::string_view prefix, std::string_view utf8Text) {
  const size_t start = recent_.size();
  recent_.append(prefix).append(" ").append(utf8Text);
  endLine(start, false);
}

void Transcript::record(std::string_view prefix, std::wstring_view text) {
  const size_t start = recent_.size();
  recent_.append(prefix).append(" ");
  // Prompts and answers are mostly ASCII: those characters are copied as they are.
  const size_t at = recent_.size();
  recent_.resize(at + text.size());
  char* out = recent_.data() + at;
  size_t ascii = 0;
  // Eight characters at a time while all of them are ASCII (a loop the compiler makes wide),
  // then one by one.
  constexpr size_t kBlock = 8;
  for (; ascii + kBlock <= text.size(); ascii += kBlock) {
    uint32_t any = 0;
    for (size_t k = 0; k < kBlock; ++k) any |= static_cast<uint32_t>(text[ascii + k]);
    if (any >= 0x80) break;
    for (size_t k = 0; k < kBlock; ++k) out[ascii + k] = static_cast<char>(text[ascii + k]);
  }
  for (; ascii < text.size() && static_cast<uint32_t>(text[ascii]) < 0x80; ++ascii)
    out[ascii] = static_cast<char>(text[ascii]);
  if (ascii < text.size()) {
    recent_.resize(at + ascii);
    appendUtf8(recent_, text.substr(ascii));
  }
  endLine(start, false);
}

void Transcript::recordPoint(std::string_view prefix, double x, double y, double z) {
  const size_t start = recent_.size();
  recent_.append(prefix).append(" ");
  recentPoints_.push_back({x, y, z});
  endLine(start, true);
}

void Transcript::endLine(size_t start, bool point) {
  recentLines_.push_back({recent_.size(), point});
  if (file_ == nullptr) return;
  std::string line(recent_, start);
  if (point) appendPoint(line, recentPoints_.back());
  writeThrough(line);
}

void Transcript::writeThrough(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

const std::vector<std::string>& Transcript::lines() const {
  size_t start = 0, point = 0;
  for (const RecentLine& line : recentLines_) {
    lines_.emplace_back(recent_, start, line.end - start);
    start = line.end;
    if (line.point) appendPoint(lines_.back(), recentPoints_[point++]);
  }
  recent_.clear();
  recentPoints_.clear();
  recentLines_.clear();
  return lines_;
}

void Transcript::clear() {
  recent_.clear();
  recentPoints_.clear();
  recentLines_.clear();
  lines_.clear();
}

}  // namespace zyn

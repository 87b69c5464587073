// The transcript: lines in memory, written through to a file when one is open.
#include "editor/transcript.h"

#include <algorithm>
#include <charconv>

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
  endLine(start, kText);
}

void Transcript::record(std::string_view prefix, std::wstring_view text) {
  const size_t start = recent_.size();
  recent_.append(prefix).append(" ");
  appendWide(recent_, text);
  endLine(start, kText);
}

void Transcript::appendWide(std::string& out, std::wstring_view text) {
  // Prompts and answers are mostly ASCII: those characters are copied as they are.
  const size_t at = out.size();
  out.resize(at + text.size());
  char* to = out.data() + at;
  size_t ascii = 0;
  // Eight characters at a time while all of them are ASCII (a loop the compiler makes wide),
  // then one by one.
  constexpr size_t kBlock = 8;
  for (; ascii + kBlock <= text.size(); ascii += kBlock) {
    uint32_t any = 0;
    for (size_t k = 0; k < kBlock; ++k) any |= static_cast<uint32_t>(text[ascii + k]);
    if (any >= 0x80) break;
    for (size_t k = 0; k < kBlock; ++k) to[ascii + k] = static_cast<char>(text[ascii + k]);
  }
  for (; ascii < text.size() && static_cast<uint32_t>(text[ascii]) < 0x80; ++ascii)
    to[ascii] = static_cast<char>(text[ascii]);
  if (ascii < text.size()) {
    out.resize(at + ascii);
    appendUtf8(out, text.substr(ascii));
  }
}

void Transcript::recordPoint(std::string_view prefix, double x, double y, double z) {
  const size_t start = recent_.size();
  recent_.append(prefix).append(" ");
  recentPoints_.push_back({x, y, z});
  endLine(start, kPoint);
}

void Transcript::recordRecurring(std::string_view prefix, std::wstring_view text) {
  auto same = [&](const Recurring& r) { return r.text == text && r.prefix == prefix; };
  size_t index = lastRecurring_;
  if (index >= recurring_.size() || !same(recurring_[index])) {
    index = size_t(std::find_if(recurring_.begin(), recurring_.end(), same) - recurring_.begin());
    if (index == recurring_.size()) {
      // Past the most that a line's kind can name, the text is kept as any other line's.
      if (index == kMostRecurring) return record(prefix, text);
      Recurring r{std::string(prefix), std::wstring(text), std::string(prefix)};
      r.line.push_back(' ');
      appendWide(r.line, text);
      recurring_.push_back(std::move(r));
    }
    lastRecurring_ = index;
  }
  endLine(recent_.size(), uint8_t(kFirstRecurring + index));
}

void Transcript::endLine(size_t start, uint8_t kind) {
  recentLines_.push_back({recent_.size(), kind});
  if (file_ == nullptr) return;
  if (kind >= kFirstRecurring) return writeThrough(recurring_[kind - kFirstRecurring].line);
  std::string line(recent_, start);
  if (kind == kPoint) appendPoint(line, recentPoints_.back());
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
    if (line.kind >= kFirstRecurring) {
      lines_.push_back(recurring_[line.kind - kFirstRecurring].line);
      continue;
    }
    lines_.emplace_back(recent_, start, line.end - start);
    start = line.end;
    if (line.kind == kPoint) appendPoint(lines_.back(), recentPoints_[point++]);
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

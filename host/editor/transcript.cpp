// The transcript: lines in memory, written through to a file when one is open.
#include "editor/transcript.h"

#include "platform/utf8.h"

namespace zyn {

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
  endLine(start);
}

void Transcript::record(std::string_view prefix, std::wstring_view text) {
  const size_t start = recent_.size();
  recent_.append(prefix).append(" ");
  appendUtf8(recent_, text);
  endLine(start);
}

void Transcript::endLine(size_t start) {
  recentEnds_.push_back(recent_.size());
  if (file_ == nullptr) return;
  std::fwrite(recent_.data() + start, 1, recent_.size() - start, file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

const std::vector<std::string>& Transcript::lines() const {
  size_t start = 0;
  for (size_t end : recentEnds_) {
    lines_.emplace_back(recent_, start, end - start);
    start = end;
  }
  recent_.clear();
  recentEnds_.clear();
  return lines_;
}

void Transcript::clear() {
  recent_.clear();
  recentEnds_.clear();
  lines_.clear();
}

}  // namespace zyn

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
  std::string line;
  line.reserve(prefix.size() + 1 + utf8Text.size());
  line.append(prefix).append(" ").append(utf8Text);
  add(std::move(line));
}

void Transcript::record(std::string_view prefix, std::wstring_view text) {
  std::string line;
  line.reserve(prefix.size() + 1 + text.size());
  line.append(prefix).append(" ");
  appendUtf8(line, text);
  add(std::move(line));
}

void Transcript::add(std::string line) {
  if (file_ != nullptr) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  lines_.push_back(std::move(line));
}

}  // namespace zyn

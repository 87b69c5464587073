// The transcript of a running host: one event a line, each with its prefix ("cmd:", "out:",
// "alert:", "prompt:", ...), kept in memory and, when a file is given, written through to it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

class Transcript {
 public:
  Transcript() = default;
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;
  ~Transcript();

  // False with the reason when the file cannot be written; the transcript then stays in memory.
  bool openFile(const std::string& path, std::string* error = nullptr);
  void record(std::string_view prefix, std::string_view utf8Text);
  // The same with wide text, written as UTF-8.
  void record(std::string_view prefix, std::wstring_view text);
  const std::vector<std::string>& lines() const;
  void clear();

 private:
  void endLine(size_t start);

  // A program that draws thousands of things records a line for each prompt and answer, and
  // mostly nobody reads them: lines are kept one after another in one text, and made into
  // lines_ when they are asked for.
  mutable std::string recent_;
  mutable std::vector<size_t> recentEnds_;  // where each line of recent_ ends
  mutable std::vector<std::string> lines_;
  std::FILE* file_ = nullptr;
};

}  // namespace zyn

// The transcript of a running host: one event a line, each with its prefix ("cmd:", "out:",
// "alert:", "prompt:", ...), kept in memory and, when a file is given, written through to it.
#pragma once

#include <array>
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
  // A point: "x,y,z", each in the shortest digits that read back as the number.
  void recordPoint(std::string_view prefix, double x, double y, double z);
  const std::vector<std::string>& lines() const;
  void clear();

 private:
  void endLine(size_t start, bool point);
  void writeThrough(std::string_view line);

  // A program that draws thousands of things records a line for each prompt and answer, and
  // mostly nobody reads them: lines are kept one after another in one UTF-8 text (a point as
  // its numbers), and made into lines_ when they are asked for.
  struct RecentLine {
    size_t end;  // where it ends in recent_ (for a point, where its prefix ends)
    bool point;  // its numbers are the next of recentPoints_
  };
  mutable std::string recent_;
  mutable std::vector<std::array<double, 3>> recentPoints_;
  mutable std::vector<RecentLine> recentLines_;
  mutable std::vector<std::string> lines_;
  std::FILE* file_ = nullptr;
};

}  // namespace zyn

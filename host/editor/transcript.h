// The transcript of a running host: one event a line, each with its prefix ("cmd:", "out:",
// "alert:", "prompt:", ...), kept in memory and, when a file is given, written through to it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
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
  // A line that comes again and again (a command's prompt): the same as record, but its text
  // is kept once however often it comes.
  void recordRecurring(std::string_view prefix, std::wstring_view text);
  const std::vector<std::string>& lines() const;
  void clear();

 private:
  enum LineKind : uint8_t { kText, kPoint, kFirstRecurring };
  void endLine(size_t start, uint8_t kind);
  void writeThrough(std::string_view line);
  static void appendWide(std::string& out, std::wstring_view text);

  // A program that draws thousands of things records a line for each prompt and answer, and
  // mostly nobody reads them: lines are kept one after another in one UTF-8 text (a point as
  // its numbers, a recurring line as which of recurring_ it is), and made into lines_ when they
  // are asked for.
  struct RecentLine {
    uint64_t end : 56;  // where it ends in recent_ (for a point, where its prefix ends)
    uint64_t kind : 8;  // a LineKind, or kFirstRecurring + the index in recurring_
  };
  struct Recurring {
    std::string prefix;
    std::wstring text;
    std::string line;  // as it is written
  };
  static constexpr size_t kMostRecurring = 255 - kFirstRecurring;
  mutable std::string recent_;
  // Both grow without moving what they hold (a copy at each doubling touches the memory again).
  mutable std::deque<std::array<double, 3>> recentPoints_;
  mutable std::deque<RecentLine> recentLines_;
  std::vector<Recurring> recurring_;
  size_t lastRecurring_ = 0;
  mutable std::vector<std::string> lines_;
  std::FILE* file_ = nullptr;
};

}  // namespace zyn

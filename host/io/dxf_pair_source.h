// The pairs of an ASCII DXF file as its lines give them, taken from the file ahead of their use:
// lines split in pieces, each piece holding its pairs' values, the values of the codes that
// hold reals already read. A large file is split on a thread of its own while the pairs before
// are used.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zyn::io {

// The longest line a DXF file of this host may have, line break excluded.
constexpr size_t kDxfMaxLineBytes = 16383;

// A real as a DXF value line holds it: spaces and tabs around it, a + before it; false for any
// other text or a value that is not finite.
bool parseDxfReal(std::string_view text, double& out);
// The text without the spaces and tabs around it (and a carriage return after it).
std::string_view trimDxfValue(std::string_view text);

struct DxfRawPair {
  double value;
  uint32_t offset, length;  // of the value in its piece's bytes
  int16_t code;
  bool real;                // the code holds a real: realOk and value say how its text read
  bool realOk;
};

class DxfPairSource {
 public:
  explicit DxfPairSource(std::istream& in) : in_(in) {}
  ~DxfPairSource();
  DxfPairSource(const DxfPairSource&) = delete;
  DxfPairSource& operator=(const DxfPairSource&) = delete;

  // From the next pair on, pieces are split on a thread of their own.
  void readAhead();
  // The next pair, its value valid until the pair after it is taken; null at the end of the
  // input or on an error (then error() is set, with its line).
  const DxfRawPair* next(std::string_view& value) {
    if (pair_ == pairsEnd_) return nextPiece(value);
    const DxfRawPair* pair = pair_++;
    value = std::string_view(bytes_ + pair->offset, pair->length);
    return pair;
  }
  // Gives back the pair next() returned last, which the next call returns again.
  void backUp() { --pair_; }
  // The lines up to the end of the pair next() returned last: each pair is two lines.
  long line() const { return firstLine_ + 2 * (pair_ - firstPair_); }
  const std::string& error() const { return error_; }
  long errorLine() const { return errorLine_; }

 private:
  // Each part on cache lines of its own: the thread that splits and the one that takes pairs
  // would otherwise slow each other down writing next to what the other reads.
  struct alignas(64) Piece {
    std::string bytes;
    std::vector<DxfRawPair> pairs;
    long firstLine = 0;  // the lines before its first pair
    bool last = false;   // the input ends after its pairs
    std::string error;  // why it ended, when an error ended it
    long errorLine = 0;
  };
  // next() where the piece in use has no pairs left.
  const DxfRawPair* nextPiece(std::string_view& value);
  // Fills the piece with the pairs after the previous piece's.
  void split(Piece& piece);
  void finish(const Piece& last);
  void run();  // the thread's loop
  bool readPair(int& code, std::string_view& value);
  bool takePlainCodeLine(int& code);
  bool readLine(std::string_view& text, bool strip);
  bool nextRawLine(std::string_view& line);
  bool fill();
  bool fail(std::string message);

  std::istream& in_;
  // Splitting: the block being read, bytes [begin_, end_) not taken yet.
  alignas(64) std::vector<char> block_;
  size_t begin_ = 0, end_ = 0;
  bool atEnd_ = false;
  bool blockHasNul_ = false;
  long line_ = 0;
  std::string splitError_;

  // Pieces [taken_, made_) are ready (index modulo the ring's size); the one being used is
  // taken_ - 1.
  static constexpr size_t kRing = 8, kResumeAt = 2;
  Piece ring_[kRing];
  alignas(64) size_t made_ = 0;
  bool stop_ = false;
  std::mutex lock_;
  std::condition_variable changed_;
  std::thread thread_;

  // Taking: the pairs of the piece in use, [pair_, pairsEnd_), and its bytes.
  alignas(64) size_t taken_ = 0;
  const DxfRawPair* firstPair_ = nullptr;
  const DxfRawPair* pair_ = nullptr;
  const DxfRawPair* pairsEnd_ = nullptr;
  long firstLine_ = 0;
  const char* bytes_ = nullptr;
  bool finished_ = false;
  std::string error_;
  long errorLine_ = 0;
};

}  // namespace zyn::io

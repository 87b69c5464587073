// The pair stream of an ASCII DXF file: group codes with their values, read through dxflib's
// line reader and written through dxflib's pair-writer interface.
#pragma once

#include <deque>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include <dl_writer.h>

#include "db/group.h"
#include "io/dxf_text.h"

namespace zyn::platform {
class FileReplacement;
}

namespace zyn::io {

// Reads pairs and assembles typed groups: a point from its x, y and z codes, numbers checked.
class DxfPairReader {
 public:
  explicit DxfPairReader(std::istream& in) : in_(in) {}

  // The next group; false at the end of the input or on an error (then error() is set).
  bool next(db::Group& group);
  // Gives the group back so that the next call returns it again.
  void unread(db::Group group);
  const std::string& error() const { return error_; }
  long line() const { return line_; }
  // The text of the last group read when it is a reference that holds no handle (some writers
  // put a record's name there), as the file has it; empty otherwise.
  const std::string& referenceText() const { return referenceText_; }
  DxfTextCodec codec;

 private:
  bool readPair(int& code, std::string& value);
  bool readFreshPair(int& code, std::string& value);  // from the file, past what is pending
  bool readLine(std::string& text, bool strip);
  bool getStrippedLine(std::string& text, bool strip);
  bool fail(std::string message);
  bool toGroup(int code, const std::string& value, db::Group& group);
  bool readPoint(int code, const std::string& value, db::Group& group);
  bool gatherCoordinate(int code, std::string& value);
  void putBack(int code, std::string value) { pending_.emplace_front(code, std::move(value)); }

  std::istream& in_;
  long line_ = 0;
  std::string error_;
  std::string referenceText_;
  // Pairs read ahead and not yet taken: the one after a point, or the rest of an object whose
  // coordinates come out of order (old files put 10, 11, 20, 21).
  std::deque<std::pair<int, std::string>> pending_;
  bool hasUnread_ = false;
  db::Group unread_;
  // The lines of the pair being read, kept between pairs so that their room is reused.
  std::string codeText_, value_, pointValue_;
  std::vector<char> lineBuffer_;
};

// Writes pairs into a buffer that goes to the file in large pieces.
class DxfPairWriter : public DL_Writer {
 public:
  explicit DxfPairWriter(platform::FileReplacement& file);
  ~DxfPairWriter() override = default;

  void dxfReal(int gc, double value) const override;
  void dxfInt(int gc, int value) const override;
  void dxfHex(int gc, int value) const override;
  void dxfString(int gc, const char* value) const override;
  void dxfString(int gc, const std::string& value) const override;

  void group(const db::Group& group) const;
  void text(int gc, std::wstring_view text) const;
  void handle(int gc, uint64_t handle) const;
  // Sends what is buffered; false when the file refused it.
  bool flush() const;
  bool failed() const { return failed_; }
  // Why writing stopped when the file did not refuse it (a value no reader could take back).
  const std::string& problem() const { return problem_; }
  DxfTextCodec codec;

 private:
  void code(int gc) const;
  void maybeFlush() const;
  platform::FileReplacement& file_;
  mutable std::string buffer_;
  mutable bool failed_ = false;
  mutable std::string problem_;
};

// The longest line a DXF file of this host may have, line break excluded.
constexpr size_t kDxfMaxLineBytes = 16383;

}  // namespace zyn::io

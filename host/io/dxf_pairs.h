// The pair stream of an ASCII DXF file: group codes with their values, read through dxflib's
// line reader and written through dxflib's pair-writer interface.
#pragma once

#include <deque>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <dl_writer.h>

#include "db/group.h"
#include "io/dxf_pair_source.h"
#include "io/dxf_text.h"

namespace zyn::platform {
class FileReplacement;
}

namespace zyn::io {

// Reads pairs and assembles typed groups: a point from its x, y and z codes, numbers checked.
// The pairs come from a DxfPairSource, which splits the file's lines ahead of their use.
class DxfPairReader {
 public:
  explicit DxfPairReader(std::istream& in) : source_(in) {}
  // The file is split into pairs on a thread of its own from now on (for a large file).
  void readAhead() { source_.readAhead(); }

  // The next group; false at the end of the input or on an error (then error() is set).
  bool next(db::Group& group);
  // Gives the group back so that the next call returns it again.
  void unread(db::Group group);
  const std::string& error() const { return error_; }
  long line() const { return line_; }
  // The text of the last group read when it is a reference that holds no handle (some writers
  // put a record's name there), as the file has it; empty otherwise.
  const std::string& referenceText() const { return referenceText_; }
  // The codec changes when the header names the file's code page: texts read so far are no
  // guide to the ones that follow.
  void setCodec(DxfTextCodec codec);
  const DxfTextCodec& codec() const { return codec_; }

 private:
  // A value line stays valid until the next line is read.
  bool readPair(int& code, std::string_view& value);
  bool readFreshPair(int& code, std::string_view& value);  // from the file, past what is pending
  bool fail(std::string message);
  // The value as a real, read already when it came straight from the file.
  bool realOf(std::string_view value, double& out) const;
  bool toGroup(int code, std::string_view value, db::Group& group);
  bool readPoint(int code, std::string_view value, db::Group& group);
  bool gatherCoordinate(int code, std::string& value);
  // Gives back the pair read last: the source steps back when the pair came from it.
  void putBack(int code, std::string_view value) {
    if (fresh_) {
      source_.backUp();
      fresh_ = nullptr;
      return;
    }
    pending_.emplace_front(code, std::string(value));
  }
  db::Text text(int code, std::string_view bytes);

  DxfPairSource source_;
  const DxfRawPair* fresh_ = nullptr;  // the pair read last when it came from the file
  DxfTextCodec codec_;
  long line_ = 0;
  std::string error_;
  std::string referenceText_;
  // Pairs read ahead and not yet taken: the one after a point, or the rest of an object whose
  // coordinates come out of order (old files put 10, 11, 20, 21).
  std::deque<std::pair<int, std::string>> pending_;
  std::string taken_;  // the value of the pending pair taken last
  bool hasUnread_ = false;
  db::Group unread_;
  // Texts that recur (layer names, subclass markers, type names) are made once and shared.
  struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, db::Text, BytesHash, std::equal_to<>> shared_;
  // The texts met last, by a cheap hash of their bytes, in front of the map.
  struct Recent {
    std::string bytes;
    db::Text text;
  };
  std::vector<Recent> recent_;
};

// Writes pairs into a buffer that goes to the file in large pieces; one made without a file
// keeps all it is given in memory until append() takes it into another.
class DxfPairWriter : public DL_Writer {
 public:
  explicit DxfPairWriter(platform::FileReplacement& file);
  // One without a file, with room for that many bytes before it grows.
  explicit DxfPairWriter(size_t room = 0);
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
  // Writes what the other writer (one without a file) holds, and takes its failure; the other
  // is left empty for its next use.
  void append(DxfPairWriter& other) const;
  bool failed() const { return failed_; }
  // Why writing stopped when the file did not refuse it (a value no reader could take back).
  const std::string& problem() const { return problem_; }
  DxfTextCodec codec;

 private:
  // Room for n more bytes at the end of the buffer; the pair written there is taken by done().
  char* room(size_t n) const;
  void done(char* end) const { used_ = size_t(end - buffer_.data()); }
  static char* code(char* out, int gc);
  platform::FileReplacement* file_;  // null: the pairs stay in the buffer
  mutable std::vector<char> buffer_;
  mutable size_t used_ = 0;
  mutable bool failed_ = false;
  mutable std::string problem_;
};

}  // namespace zyn::io

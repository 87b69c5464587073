// (sndtin file index [text]) and (sndtout file): texts kept in a file of fixed-size records.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "acedads.h"
#include "acfileio.h"
#include "acfsreplace.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "lisp/files/files_functions.h"
#include "zyn_kernal.h"

namespace zyn::files {

using zyn::common::ResultChain;
using zyn::common::stringArgument;

namespace {

constexpr std::size_t kRecordSize = 1720;
constexpr int kMostRecordsListed = 100;

// Shared by both functions: a record written past the end of a file carries along, after its
// text, what the buffer held before.
std::array<char, kRecordSize> recordBuffer{};

// Closes the stream when it goes.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::int64_t recordOffset(std::int32_t index) { return static_cast<std::int64_t>(index) * kRecordSize; }

std::int64_t fileLength(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  return std::ftell(file);
}

// Opens the record file for reading and writing, creating it when it is not there. An existing
// file that cannot be opened is never created over.
File openRecordFile(const char* name) {
  if (std::FILE* file = acfsOpen(name, "rb+")) return File(file);
  acutPrintf(L"Cannot find the file, a new file will be opened!\n");
  if (std::FILE* file = acfsOpen(name, "wb+x")) return File(file);
  acutPrintf(L"Cannot open a new file!\n");
  return nullptr;
}

// The record at index gets the text; the bytes after its NUL stay as they were.
bool writeRecord(std::FILE* file, std::int32_t index, const std::string& text) {
  const std::int64_t offset = recordOffset(index);
  if (std::fseek(file, offset, SEEK_SET) != 0) return false;
  // How much is read does not matter: where the file ends before the record does, the rest of
  // the buffer keeps what it held.
  static_cast<void>(std::fread(recordBuffer.data(), 1, kRecordSize, file));
  std::memcpy(recordBuffer.data(), text.c_str(), text.size() + 1);
  if (std::fseek(file, offset, SEEK_SET) != 0) return false;
  if (std::fwrite(recordBuffer.data(), 1, kRecordSize, file) != kRecordSize) return false;
  return std::fflush(file) == 0;
}

// Copies bytes from the stream's current position into the replacement.
bool copyBytes(std::FILE* from, std::int64_t count, AcfsReplacement* to) {
  while (count > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::int64_t>(count, kRecordSize));
    if (std::fread(recordBuffer.data(), 1, chunk, from) != chunk) return false;
    if (!to->write(recordBuffer.data(), chunk)) return false;
    count -= static_cast<std::int64_t>(chunk);
  }
  return true;
}

// Rewrites the file without the record at index, through a replacement, so that the file is
// either the old one or the new one whole. Bytes after the last whole record are kept. True
// when at least one record remains.
bool deleteRecord(File file, const char* name, std::int32_t index) {
  const std::int64_t length = fileLength(file.get());
  if (length < 0) return false;
  const std::int64_t records = length / static_cast<std::int64_t>(kRecordSize);
  if (index < 0 || index >= records) return false;  // no such record: the file stays whole

  AcfsReplacement replacement;
  if (!replacement.open(name)) {
    acutPrintf(L"Cannot open a new file!\n");
    return false;
  }
  const std::int64_t offset = recordOffset(index);
  if (std::fseek(file.get(), 0, SEEK_SET) != 0 || !copyBytes(file.get(), offset, &replacement)) return false;
  if (std::fseek(file.get(), offset + static_cast<std::int64_t>(kRecordSize), SEEK_SET) != 0) return false;
  if (!copyBytes(file.get(), length - offset - static_cast<std::int64_t>(kRecordSize), &replacement)) return false;
  file.reset();
  return replacement.commit() && records > 1;
}

// The text at the start of the record buffer: up to its NUL, or the whole record without one.
std::wstring recordText() {
  const void* nul = std::memchr(recordBuffer.data(), '\0', kRecordSize);
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - recordBuffer.data())
                                 : kRecordSize;
  return TUString(recordBuffer.data(), length).c_str();
}

}  // namespace

int lsp_sndtin(resbuf* args) {
  const ACHAR* file = stringArgument(args);
  if (file == nullptr) return RTNORM;
  const std::optional<std::int32_t> index = zyn::common::shortOrRealNumber(args->rbnext);
  if (!index) return RTNORM;
  const resbuf* textNode = args->rbnext->rbnext;
  const ACHAR* text = stringArgument(textNode);
  if (textNode != nullptr && text == nullptr) return RTNORM;  // a text that is not a string
  const TAString name(file);
  std::optional<std::string> narrow;
  if (text != nullptr) {
    narrow = TAString(text).c_str();
    // The text and its NUL must fit the record; a longer one is refused before anything changes.
    if (narrow->size() >= kRecordSize) return RTNORM;
  }

  File records = openRecordFile(name);
  if (!records) return RTNORM;
  bool done = false;
  if (narrow) {
    done = *index >= 0 && writeRecord(records.get(), *index, *narrow);
    done = std::fclose(records.release()) == 0 && done;
  } else {
    done = deleteRecord(std::move(records), name, *index);
  }
  if (done) acedRetT();
  return RTNORM;
}

int lsp_sndtout(resbuf* args) {
  const ACHAR* file = stringArgument(args);
  if (file == nullptr) return RTNORM;
  File records(acfsOpen(TAString(file), "rb"));
  if (!records) return RTNORM;
  ResultChain texts;
  for (int i = 0; i < kMostRecordsListed; ++i) {
    if (std::fread(recordBuffer.data(), 1, kRecordSize, records.get()) != kRecordSize) break;
    texts.addString(recordText().c_str());
  }
  texts.returnToLisp();
  return RTNORM;
}

}  // namespace zyn::files

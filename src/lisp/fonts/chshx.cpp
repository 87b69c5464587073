// chshx: a new big font written from an existing one, every character moved, scaled and framed
// by the cell subshapes 1 and 2. The target is replaced only when it is written whole.
#include <cstring>
#include <string>
#include <vector>

#include "acedads.h"
#include "acedinput.h"
#include "acfsreplace.h"
#include "acutads.h"
#include "common/arguments.h"
#include "lisp/fonts/font_file.h"
#include "lisp/fonts/fonts_functions.h"
#include "lisp/fonts/glyph_transform.h"
#include "zyn_kernal.h"

namespace zyn::fonts {

using zyn::common::stringArgument;
using zyn::common::realArgument;

namespace {

constexpr std::uint8_t kSignature[27] = {'A', 'u', 't', 'o', 'C', 'A', 'D', '-', '8', '6', ' ', 'b', 'i', 'g',
                                         'f', 'o', 'n', 't', ' ', '1', '.', '0', '\r', '\n', 0x1A, 8, 0};
constexpr std::size_t kSlotStart = 256;  // the slot of the fixed shape 1
constexpr std::size_t kSlotEnd = 512;    // the slot of the fixed shape 2
constexpr std::size_t kProgressStep = 50;
constexpr std::size_t kChunk = 1 << 16;

struct IndexEntry {
  unsigned code = 0;
  unsigned length = 0;
  std::uint32_t offset = 0;
};

void putU16(std::vector<std::uint8_t>& out, std::size_t at, unsigned v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// The source font as the writer needs it: header bytes, the index and each entry's data in range.
struct SourceFont {
  std::vector<std::uint8_t> head;  // everything before shape 0's data
  std::vector<IndexEntry> index;
  std::size_t indexAt = 0;
  std::vector<std::uint8_t> shape0;
  int height = 0;
};

// Reads what the writer takes from the source; false for a font outside what it can read.
bool readSource(FontFile& file, SourceFont& font) {
  std::vector<std::uint8_t> header;
  if (!file.readAt(0, 31, header)) return false;
  const int count = s16At(header, 27);
  const int ranges = s16At(header, 29);
  if (count <= 0 || ranges < 0) return false;
  font.indexAt = 31 + 4 * static_cast<std::size_t>(ranges);
  std::vector<std::uint8_t> raw;
  if (!file.readAt(font.indexAt, 8 * static_cast<std::size_t>(count), raw)) return false;
  font.index.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < font.index.size(); ++i) {
    IndexEntry& e = font.index[i];
    e.code = u16At(raw, 8 * i);
    e.length = u16At(raw, 8 * i + 2);
    e.offset = u32At(raw, 8 * i + 4);
    if (e.code != 0 && static_cast<std::uint64_t>(e.offset) + e.length > file.size()) return false;
  }
  const IndexEntry& first = font.index[0];
  // Shape 0 lies after the index, so that every entry can be written in place before it.
  if (first.offset < font.indexAt + raw.size() || first.length < 4) return false;
  if (!file.readAt(first.offset, first.length, font.shape0)) return false;
  font.height = font.shape0[first.length - 4];
  if (font.height < 1 || font.height > 127) return false;
  return file.readAt(0, first.offset, font.head);
}

class FontWriter {
 public:
  FontWriter(FontFile& file, const SourceFont& source, const GlyphTransform& transform)
      : file_(file), source_(source), transform_(transform) {}

  // The whole target, written into memory; the index lies before the data, so the file is written
  // only once every entry is known.
  std::vector<std::uint8_t> build() {
    const std::size_t count = source_.index.size();
    out_.assign(source_.head.size(), 0);
    // Signature, the value 8, N and R, the escape ranges and index entry 0 as in the source.
    std::memcpy(out_.data(), source_.head.data(), source_.indexAt + 8);
    std::vector<std::uint8_t> shape0 = source_.shape0;
    shape0[shape0.size() - 4] = static_cast<std::uint8_t>(transform_.height);
    shape0[shape0.size() - 2] = 2;
    out_.insert(out_.end(), shape0.begin(), shape0.end());

    acutPrintf(L"\n正在生成新字型 (共有汉字 %d 个), 请稍候 . . .\n", static_cast<int>(count));
    const IndexEntry* pendingStart = nullptr;
    const IndexEntry* pendingEnd = nullptr;
    for (std::size_t i = 1; i < count; ++i) {
      const IndexEntry& entry = source_.index[i];
      if (i == kSlotStart) {
        setEntry(i, 1, appendData(cellStartShape(transform_.height)));
        if (entry.code != 0) pendingStart = &entry;
        continue;
      }
      if (i == kSlotEnd) {
        setEntry(i, 2, appendData(cellEndShape(transform_.height)));
        if (entry.code != 0) pendingEnd = &entry;
        continue;
      }
      const IndexEntry* character = &entry;
      if (entry.code < 256) {
        // A slot of a low code takes a character set aside from slot 256 or 512, or stays empty.
        if (pendingStart != nullptr) {
          character = pendingStart;
          pendingStart = nullptr;
        } else if (pendingEnd != nullptr) {
          character = pendingEnd;
          pendingEnd = nullptr;
        } else {
          continue;
        }
      }
      convert(i, *character);
      if (i % kProgressStep == 0) acutPrintf(L"\r已处理 %d 个", static_cast<int>(i));
      if (acedUsrBrk()) return std::move(out_);
    }
    acutPrintf(L"\r已处理 %d 个", static_cast<int>(count));
    return std::move(out_);
  }

 private:
  struct Placed {
    unsigned length;
    std::uint32_t offset;
  };
  Placed appendData(const std::vector<std::uint8_t>& data) {
    const Placed placed{static_cast<unsigned>(data.size()), static_cast<std::uint32_t>(out_.size())};
    out_.insert(out_.end(), data.begin(), data.end());
    return placed;
  }
  void setEntry(std::size_t slot, unsigned code, Placed placed) {
    const std::size_t at = source_.indexAt + 8 * slot;
    putU16(out_, at, code);
    putU16(out_, at + 2, placed.length);
    putU32(out_, at + 4, placed.offset);
  }
  void convert(std::size_t slot, const IndexEntry& character) {
    std::vector<std::uint8_t> data;
    if (!file_.readAt(character.offset, character.length, data)) return;
    std::vector<PointRecord> records = decodeGlyph(data);
    transformGlyph(records, transform_);
    const std::vector<std::uint8_t> encoded = encodeGlyph(records);
    // An entry's length has 16 bits: a character that grew beyond them is left out.
    if (encoded.size() > 0xFFFF) return;
    setEntry(slot, character.code, appendData(encoded));
  }

  FontFile& file_;
  const SourceFont& source_;
  const GlyphTransform& transform_;
  std::vector<std::uint8_t> out_;
};

bool writeChunks(AcfsReplacement& out, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t n = bytes.size() - at < kChunk ? bytes.size() - at : kChunk;
    if (!out.write(bytes.data() + at, n)) return false;
  }
  return out.commit();
}

}  // namespace

int lsp_chshx(resbuf* args) {
  const ACHAR* source = stringArgument(args);
  if (source == nullptr) return RTNORM;
  const ACHAR* target = stringArgument(args->rbnext);
  if (target == nullptr) return RTNORM;
  GlyphTransform transform;
  const resbuf* node = args->rbnext->rbnext;
  if (!realArgument(node, &transform.a)) return RTNORM;
  if (!realArgument(node = node->rbnext, &transform.b)) return RTNORM;
  if (!realArgument(node = node->rbnext, &transform.c)) return RTNORM;
  if (!realArgument(node = node->rbnext, &transform.d)) return RTNORM;

  const std::string sourceName = std::string(TAString(source).c_str()) + ".shx";
  const std::string targetName = std::string(TAString(target).c_str()) + ".shx";
  FontFile file;
  if (!file.open(sourceName.c_str())) {
    acutPrintf(L"\nCannot open input file.");
    return RTNORM;
  }
  std::vector<std::uint8_t> signature;
  SourceFont font;
  if (!file.readAt(0, sizeof kSignature, signature) ||
      std::memcmp(signature.data(), kSignature, sizeof kSignature) != 0 || !readSource(file, font)) {
    acutPrintf(L"\nThe file isn't ACAD's *.SHX.");
    return RTNORM;
  }
  transform.height = generatedHeight(font.height);
  AcfsReplacement out;
  if (!out.open(targetName.c_str())) {
    acutPrintf(L"\nCannot open output file.");
    return RTNORM;
  }
  // The index comes before the data, so the target is built whole and then written; a failed
  // write leaves an existing target as it was.
  const std::vector<std::uint8_t> bytes = FontWriter(file, font, transform).build();
  file.close();
  if (!writeChunks(out, bytes)) {
    acutPrintf(L"\nCannot open output file.");
    return RTNORM;
  }
  acutPrintf(L", 新字型 %s.SHX 已生成!", target);
  acedRetT();
  return RTNORM;
}

}  // namespace zyn::fonts

// Code-page conversion with iconv. Converters are opened once per code page and kept.
#include "platform/codepage.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <map>
#include <mutex>

namespace zyn::platform {

namespace {

constexpr const char* kDefaultCodepage = "GBK";
// wchar_t holds one UTF-32 code unit in the machine's byte order.
constexpr const char* kWideCharset = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct Converters {
  iconv_t toWide = kNoConverter;
  iconv_t toNarrow = kNoConverter;
  bool ok() const { return toWide != kNoConverter && toNarrow != kNoConverter; }
};

// iconv_t is not safe to share between threads, so every conversion holds this lock.
std::mutex& converterLock() {
  static std::mutex lock;
  return lock;
}

Converters openConverters(const std::string& codepage) {
  Converters c;
  c.toWide = iconv_open(kWideCharset, codepage.c_str());
  c.toNarrow = iconv_open(codepage.c_str(), kWideCharset);
  if (c.ok()) return c;
  if (c.toWide != kNoConverter) iconv_close(c.toWide);
  if (c.toNarrow != kNoConverter) iconv_close(c.toNarrow);
  return {};
}

// The converters for the code page, or GBK's when iconv does not know it. Caller holds the lock.
Converters& convertersFor(std::string_view codepage) {
  // Never destroyed: a conversion may still run while other statics are destroyed at exit.
  static auto& cache = *new std::map<std::string, Converters, std::less<>>;
  auto it = cache.find(codepage);
  if (it != cache.end()) return it->second;
  std::string name(codepage);
  Converters c = openConverters(name);
  if (!c.ok() && name != kDefaultCodepage) return convertersFor(kDefaultCodepage);
  return cache.emplace(name, c).first->second;
}

void resetState(iconv_t cd) { iconv(cd, nullptr, nullptr, nullptr, nullptr); }

bool isAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool isAscii(std::wstring_view s) {
  for (wchar_t c : s) {
    if (static_cast<unsigned long>(c) >= 0x80) return false;
  }
  return true;
}

// Code pages whose first 128 bytes are ASCII, for which pure ASCII text needs no table.
bool asciiCompatible(std::string_view codepage) {
  return codepage == "GBK" || codepage == "CP936" || codepage == "GB18030" || codepage == "BIG5" ||
         codepage == "UTF-8" || codepage == "CP1252";
}

std::wstring decode(iconv_t cd, std::string_view narrow) {
  std::wstring out(narrow.size() + 1, L'\0');  // a byte never yields more than one character
  size_t used = 0;
  char* in = const_cast<char*>(narrow.data());
  size_t inLeft = narrow.size();
  resetState(cd);
  while (inLeft > 0) {
    char* outPtr = reinterpret_cast<char*>(out.data() + used);
    size_t outLeft = (out.size() - used) * sizeof(wchar_t);
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    used = out.size() - outLeft / sizeof(wchar_t);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (used == out.size()) out.resize(out.size() * 2);
    out[used++] = 0xFFFD;
    if (errno == EINVAL) break;  // a character cut off at the end
    ++in;                        // EILSEQ: skip the byte that does not decode
    --inLeft;
    resetState(cd);
  }
  out.resize(used);
  return out;
}

std::string encode(iconv_t cd, std::wstring_view wide) {
  std::string out(wide.size() * 2 + 8, '\0');
  size_t used = 0;
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(wide.data()));
  size_t inLeft = wide.size() * sizeof(wchar_t);
  resetState(cd);
  while (inLeft > 0) {
    char* outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    used = out.size() - outLeft;
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A character the code page lacks (or no character at all): '?' as Windows writes it.
    if (used == out.size()) out.resize(out.size() * 2);
    out[used++] = '?';
    size_t skip = inLeft < sizeof(wchar_t) ? inLeft : sizeof(wchar_t);
    in += skip;
    inLeft -= skip;
    resetState(cd);
  }
  // A stateful code page ends in its initial shift state.
  for (;;) {
    char* outPtr = out.data() + used;
    size_t outLeft = out.size() - used;
    size_t rc = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    used = out.size() - outLeft;
    if (rc == static_cast<size_t>(-1) && errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    break;
  }
  out.resize(used);
  return out;
}

}  // namespace

bool isSupportedCodepage(std::string_view codepage) {
  Converters c = openConverters(std::string(codepage));
  if (!c.ok()) return false;
  iconv_close(c.toWide);
  iconv_close(c.toNarrow);
  return true;
}

std::wstring toWide(std::string_view narrow, std::string_view codepage) {
  if (narrow.empty()) return {};
  if (isAscii(narrow) && asciiCompatible(codepage)) return std::wstring(narrow.begin(), narrow.end());
  std::lock_guard<std::mutex> guard(converterLock());
  return decode(convertersFor(codepage).toWide, narrow);
}

std::string toNarrow(std::wstring_view wide, std::string_view codepage) {
  if (wide.empty()) return {};
  if (isAscii(wide) && asciiCompatible(codepage)) {
    std::string out(wide.size(), '\0');
    for (size_t i = 0; i < wide.size(); ++i) out[i] = static_cast<char>(wide[i]);
    return out;
  }
  std::lock_guard<std::mutex> guard(converterLock());
  return encode(convertersFor(codepage).toNarrow, wide);
}

}  // namespace zyn::platform

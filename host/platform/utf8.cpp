// UTF-8 <-> wide text (wchar_t holds a whole code point on this platform).
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zyn {

std::string toUtf8(std::wstring_view wide) {
  std::string out;
  appendUtf8(out, wide);
  return out;
}

void appendUtf8(std::string& out, std::wstring_view wide) {
  // The length first, so that the bytes are written into storage made once.
  size_t bytes = 0;
  for (wchar_t wc : wide) {
    const auto cp = static_cast<char32_t>(wc);
    bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : (cp < 0x10000 || cp > 0x10FFFF) ? 3 : 4;
  }
  const size_t at = out.size();
  out.resize(at + bytes);
  char* p = out.data() + at;
  for (wchar_t wc : wide) {
    auto cp = static_cast<char32_t>(wc);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
      *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *p++ = static_cast<char>(0xC0 | (cp >> 6));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (cp >> 12));
      *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (cp >> 18));
      *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
}

namespace {
// Length of the sequence that starts with lead, 0 if lead cannot start one.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one sequence at s[i]; returns the code point or -1, and advances i past what was read.
long decodeOne(std::string_view s, size_t& i) {
  auto lead = static_cast<unsigned char>(s[i]);
  int len = sequenceLength(lead);
  if (len == 0 || i + len > s.size()) {
    ++i;
    return -1;
  }
  if (len == 1) {
    ++i;
    return lead;
  }
  long cp = lead & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      i += k;
      return -1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += len;
  static const long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}
}  // namespace

std::wstring fromUtf8(std::string_view utf8) {
  // Never more characters than bytes: the storage is made once and cut to size at the end.
  std::wstring out(utf8.size(), L'\0');
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out[n++] = static_cast<wchar_t>(byte);
      ++i;
      continue;
    }
    long cp = decodeOne(utf8, i);
    out[n++] = static_cast<wchar_t>(cp < 0 ? 0xFFFD : cp);
  }
  out.resize(n);
  return out;
}

bool decodeValidUtf8(std::string_view utf8, std::wstring& out) {
  out.assign(utf8.size(), L'\0');
  wchar_t* const wide = out.data();
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) {
    // Source text is mostly ASCII: sixteen bytes at a time while none has its top bit set.
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4);
    while (i + 16 <= utf8.size()) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(utf8.data() + i));
      if (_mm_movemask_epi8(sixteen) != 0) break;
      const __m128i zero = _mm_setzero_si128();
      const __m128i low = _mm_unpacklo_epi8(sixteen, zero), high = _mm_unpackhi_epi8(sixteen, zero);
      auto* to = reinterpret_cast<__m128i*>(wide + n);
      _mm_storeu_si128(to, _mm_unpacklo_epi16(low, zero));
      _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low, zero));
      _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(high, zero));
      _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(high, zero));
      i += 16;
      n += 16;
    }
#endif
    while (i + 8 <= utf8.size()) {
      uint64_t eight;
      std::memcpy(&eight, utf8.data() + i, sizeof eight);
      if ((eight & 0x8080808080808080ULL) != 0) break;
      for (size_t k = 0; k < 8; ++k) wide[n + k] = static_cast<wchar_t>(static_cast<unsigned char>(utf8[i + k]));
      i += 8;
      n += 8;
    }
    if (i >= utf8.size()) break;
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      wide[n++] = static_cast<wchar_t>(byte);
      ++i;
      continue;
    }
    const long cp = decodeOne(utf8, i);
    if (cp < 0) return false;
    wide[n++] = static_cast<wchar_t>(cp);
  }
  out.resize(n);
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    // Runs of ASCII, most of a source, sixteen bytes at a time.
#if defined(__SSE2__)
    while (i + 16 <= n && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))) == 0) i += 16;
#endif
    if (i >= n) break;
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Three bytes, as the characters of CJK text are, checked here (past E0 and ED, whose second
    // byte is bounded); the rest by decodeOne.
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      i += 3;
      continue;
    }
    if (decodeOne(bytes, i) < 0) return false;
  }
  return true;
}

}  // namespace zyn

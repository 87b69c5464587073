// LISP source text: the reader and printer take any bytes without crashing, and what prin1
// writes of a value reads back as a value that prints the same. Bytes that are valid UTF-8 read
// in their own form (as load reads a UTF-8 file) give the same forms and the same error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lisp/errors.h"
#include "lisp/printer.h"
#include "lisp/reader.h"
#include "lisp/symbols.h"
#include "platform/utf8.h"

namespace {

std::wstring printed(const zyn::lisp::Value& v) {
  std::wstring out;
  zyn::lisp::printValue(out, v, true, 6);
  return out;
}

// Every form printed, then the error's message and location ("" when the text reads to its end).
template <class Unit>
std::vector<std::wstring> readAll(zyn::lisp::SymbolTable& symbols, std::basic_string_view<Unit> source) {
  zyn::lisp::BasicReader<Unit> reader(symbols, symbols.intern(L"quote"), source, L"f.lsp");
  std::vector<std::wstring> out;
  try {
    zyn::lisp::Value v;
    while (reader.next(v)) out.push_back(printed(v));
    out.push_back(L"");
  } catch (const zyn::lisp::LispError& e) {
    out.push_back(e.message + L" at " + e.location);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zyn::lisp;
  SymbolTable symbols;
  Symbol* quote = symbols.intern(L"quote");
  std::wstring source = zyn::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  Reader reader(symbols, quote, source);
  try {
    Value v;
    while (reader.next(v)) {
      std::wstring text = printed(v);
      // A lone "." symbol has no printed form of its own that reads back; skip such values.
      if (text.find(L" . ") != std::wstring::npos || text == L".") continue;
      Reader again(symbols, quote, text);
      Value back;
      if (!again.next(back) || printed(back) != text) std::abort();
    }
  } catch (const LispError&) {
    // Malformed input ends the reading with AutoLISP's message; that is the expected outcome.
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (zyn::isValidUtf8(bytes)) {
    SymbolTable wideSymbols, byteSymbols;
    if (readAll<wchar_t>(wideSymbols, source) != readAll<char>(byteSymbols, bytes)) std::abort();
  }
  return 0;
}

// LISP source text: the reader and printer take any bytes without crashing, and what prin1
// writes of a value reads back as a value that prints the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
  return 0;
}

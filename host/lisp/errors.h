// LISP errors: the exception that unwinds an evaluation, and AutoLISP's message texts.
#pragma once

#include <string>
#include <string_view>

namespace zyn::lisp {

class Value;

// Thrown inside the interpreter only; never crosses into a module. The message is the text
// *error* receives, without the "; error: " that the default handler puts before it.
struct LispError {
  std::wstring message;
  bool dispatched = false;   // *error* has been looked up (where the error arose) and run if set
  bool callsNoted = false;   // the calls in progress where it arose are kept for vl-bt
  bool userHandled = false;  // a user-defined *error* ran and printed what it wanted
  // For an error in reading a file: "FILE:LINE: what begins there", shown on the line after the
  // message. *error* receives the message alone.
  std::wstring location{};
};

[[noreturn]] void raise(std::wstring message);

// "bad argument type: <predicate> <value>". AutoLISP writes some predicates with a colon
// ("numberp:", "fixnump:") and others without ("stringp", "consp"); pass it as it is written.
[[noreturn]] void raiseBadType(std::wstring_view predicate, const Value& value);
// "bad argument value: <what> <value>"
[[noreturn]] void raiseBadValue(std::wstring_view what, const Value& value);
[[noreturn]] void raiseTooFew();
[[noreturn]] void raiseTooMany();

namespace messages {
inline constexpr std::wstring_view kErrorPrefix = L"; error: ";
inline constexpr std::wstring_view kTooFew = L"too few arguments";
inline constexpr std::wstring_view kTooMany = L"too many arguments";
inline constexpr std::wstring_view kDivideByZero = L"divide by zero";
inline constexpr std::wstring_view kMalformedList = L"malformed list on input";
inline constexpr std::wstring_view kMalformedString = L"malformed string on input";
inline constexpr std::wstring_view kExtraParen = L"extra right paren on input";
inline constexpr std::wstring_view kNoFunction = L"no function definition: ";
inline constexpr std::wstring_view kBadFunction = L"bad function: ";
inline constexpr std::wstring_view kCancelled = L"Function cancelled";
inline constexpr std::wstring_view kStackLimit = L"Hard error occurred *** internal stack limit reached (simulated)";
// Predicates of "bad argument type" as AutoLISP writes them.
inline constexpr std::wstring_view kNumberp = L"numberp:";
inline constexpr std::wstring_view kFixnump = L"fixnump:";
inline constexpr std::wstring_view kStringp = L"stringp";
inline constexpr std::wstring_view kConsp = L"consp";
inline constexpr std::wstring_view kListp = L"listp";
inline constexpr std::wstring_view kSymbolp = L"symbolp";
inline constexpr std::wstring_view kEntityp = L"lentityp";
inline constexpr std::wstring_view kSelsetp = L"lselsetp";
inline constexpr std::wstring_view kStreamp = L"streamp";
}  // namespace messages

}  // namespace zyn::lisp

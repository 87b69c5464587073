// Text-input requests: the prompt on the command line, the answer from the input queue, the
// host's re-prompts after a bad answer, and the module-facing acedGet... services.
#include "api/input_services.h"

#include <cwchar>
#include <cwctype>
#include <ostream>

#include "acedinput.h"
#include "api/host.h"
#include "api/keyword_list.h"
#include "editor/input_queue.h"
#include "platform/utf8.h"

namespace zyn::input {

namespace {

RequestState& state() { return Host::get().inputRequests(); }

// What the next request may take: initget's setting, used once.
struct Request {
  int bits = 0;
  KeywordList keywords;
};

Request takeRequest() {
  RequestState& s = state();
  Request r{s.bits, KeywordList(s.keywords)};
  s.bits = 0;
  s.keywords.clear();
  return r;
}


void noteBadLine(Host& host, const editor::InputLine& in, const std::string& why) {
  host.commandLine().finishLine();
  if (host.options().echoToStreams) host.errorStream() << "zyn3: " << in.origin << ": " << why << std::endl;
  host.transcript().record("out:", "zyn3: " + in.origin + ": " + why);
}

std::wstring_view trimmed(std::wstring_view s) {
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.remove_suffix(1);
  return s;
}

bool parseInteger(std::wstring_view s, long long& out) {
  s = trimmed(s);
  size_t i = 0;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
  if (i == s.size() || s.size() - i > 12) return false;
  for (size_t j = i; j < s.size(); ++j)
    if (!std::iswdigit(static_cast<wint_t>(s[j]))) return false;
  out = std::wcstoll(std::wstring(s).c_str(), nullptr, 10);
  return true;
}


// A keyword answer (or, with initget 128, any text): RTKWORD, remembered for acedGetInput.
bool keywordAnswer(const Request& r, std::wstring_view text, std::wstring& keyword) {
  std::optional<std::wstring> k = r.keywords.match(trimmed(text));
  if (!k && (r.bits & RSG_OTHER)) k = std::wstring(text);
  if (!k) return false;
  keyword = *k;
  state().lastKeyword = *k;
  return true;
}

// The checks of initget's bits 2 and 4 on a number; the host's message for one that fails.
const wchar_t* signProblem(int bits, double v) {
  bool noZero = bits & RSG_NOZERO, noNeg = bits & RSG_NONEG;
  if (noZero && noNeg && v <= 0) return L"Value must be positive and nonzero.";
  if (noZero && v == 0) return L"Value must be nonzero.";
  if (noNeg && v < 0) return L"Value must be positive.";
  return nullptr;
}

}  // namespace

std::optional<editor::InputLine> askLine(std::wstring_view prompt) { return askLine(Host::get(), prompt); }

std::optional<editor::InputLine> askLine(Host& host, std::wstring_view prompt) {
  CommandLine& cl = host.commandLine();
  editor::InputQueue& queue = host.input();
  std::wstring_view shown = lastLine(prompt);
  host.transcript().record("prompt:", toUtf8(shown));
  editor::InputLine in;
  bool answered;
  if (queue.scriptPending() || !queue.hasTerminal()) {
    cl.write(prompt);
    answered = queue.next("", in);
  } else {
    // The terminal shows the prompt's last line itself, where the cursor waits.
    cl.write(prompt.substr(0, prompt.size() - shown.size()));
    cl.finishLine();
    answered = queue.next(toUtf8(shown), in);
  }
  if (answered && in.kind == editor::InputKind::Invalid) {
    noteBadLine(host, in, in.error);
    answered = false;
  }
  if (!answered || in.kind == editor::InputKind::Cancel) {
    cl.write(L"*Cancel*");
    cl.finishLine();
    return std::nullopt;
  }
  // A script's answer is shown after its prompt, as a person's typing would be.
  if (!in.fromTerminal) cl.write(in.text);
  cl.finishLine();
  return in;
}

// A line for a request of text: points are text too, picks and keys are not.
std::optional<editor::InputLine> askText(std::wstring_view prompt) {
  std::optional<editor::InputLine> in = askLine(prompt);
  if (in && !in->isTextAnswer()) {
    noteBadLine(Host::get(), *in, toUtf8(in->text) + " does not answer a request for text; the request is cancelled");
    return std::nullopt;
  }
  return in;
}

void initGet(int bits, std::wstring_view keywords) {
  RequestState& s = state();
  s.bits = bits;
  s.keywords = std::wstring(keywords);
}

int getString(bool allowSpaces, std::wstring_view prompt, std::wstring& out) {
  takeRequest();  // initget has no effect on a string, but it is used up
  std::optional<editor::InputLine> in = askText(prompt);
  if (!in) return RTCAN;
  out = in->text;
  // Without allowSpaces a space ends the answer, as Enter does.
  if (!allowSpaces) out = out.substr(0, out.find(L' '));
  return RTNORM;
}

int getKword(std::wstring_view prompt, std::wstring& out) {
  Request r = takeRequest();
  for (;;) {
    std::optional<editor::InputLine> in = askText(prompt);
    if (!in) return RTCAN;
    std::wstring_view text = trimmed(in->text);
    if (text.empty() && !(r.bits & RSG_NONULL)) return RTNONE;
    if (!text.empty()) {
      if (std::optional<std::wstring> k = r.keywords.match(text)) {
        out = *k;
        return RTNORM;
      }
      if (r.bits & RSG_OTHER) {
        out = std::wstring(text);
        return RTNORM;
      }
    }
    complain(L"Invalid option keyword.");
  }
}

int getInt(std::wstring_view prompt, int& out, std::wstring& keyword) {
  Request r = takeRequest();
  for (;;) {
    std::optional<editor::InputLine> in = askText(prompt);
    if (!in) return RTCAN;
    std::wstring_view text = trimmed(in->text);
    if (text.empty()) {
      if (!(r.bits & RSG_NONULL)) return RTNONE;
      complain(L"Requires an integer value.");
      continue;
    }
    long long v = 0;
    if (!parseInteger(text, v)) {
      if (keywordAnswer(r, text, keyword)) return RTKWORD;
      complain(L"Requires an integer value.");
      continue;
    }
    if (v < -32768 || v > 32767) {
      complain(L"Requires an integer between -32768 and 32767.");
      continue;
    }
    if (const wchar_t* problem = signProblem(r.bits, static_cast<double>(v))) {
      complain(problem);
      continue;
    }
    out = static_cast<int>(v);
    return RTNORM;
  }
}

int getReal(std::wstring_view prompt, double& out, std::wstring& keyword) {
  Request r = takeRequest();
  for (;;) {
    std::optional<editor::InputLine> in = askText(prompt);
    if (!in) return RTCAN;
    std::wstring_view text = trimmed(in->text);
    if (text.empty()) {
      if (!(r.bits & RSG_NONULL)) return RTNONE;
      complain(L"Requires numeric value.");
      continue;
    }
    double v = 0;
    if (!editor::parseRealAnswer(text, v)) {
      if (keywordAnswer(r, text, keyword)) return RTKWORD;
      complain(L"Requires numeric value.");
      continue;
    }
    if (const wchar_t* problem = signProblem(r.bits, v)) {
      complain(problem);
      continue;
    }
    out = v;
    return RTNORM;
  }
}

const std::wstring& lastKeyword() { return state().lastKeyword; }

void setLastKeyword(std::wstring keyword) { state().lastKeyword = std::move(keyword); }

InitGetSetting takeInitGet() {
  RequestState& s = state();
  InitGetSetting taken{s.bits, std::move(s.keywords)};
  s.bits = 0;
  s.keywords.clear();
  return taken;
}

bool userBreak() {
  Host* host = Host::current();
  return host && host->input().takeBreak();
}

std::wstring_view lastLine(std::wstring_view prompt) {
  size_t nl = prompt.rfind(L'\n');
  return nl == std::wstring_view::npos ? prompt : prompt.substr(nl + 1);
}

void complain(std::wstring_view message) {
  CommandLine& cl = Host::get().commandLine();
  cl.write(L"\n");
  cl.write(message);
  cl.finishLine();
}

}  // namespace zyn::input

// --- the module-facing services -------------------------------------------------------------

namespace {

int copyOut(const std::wstring& text, ACHAR* result, size_t bufLen) {
  if (!result || bufLen == 0) return RTERROR;
  size_t n = text.size() < bufLen ? text.size() : bufLen - 1;
  std::wmemcpy(result, text.data(), n);
  result[n] = 0;
  return n < text.size() ? RTINPUTTRUNCATED : RTNORM;
}

}  // namespace

int acedInitGet(int val, const ACHAR* kwl) {
  if (!zyn::Host::current()) return RTERROR;
  zyn::input::initGet(val, kwl ? kwl : L"");
  return RTNORM;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  if (!zyn::Host::current() || !result || bufLen == 0) return RTERROR;
  std::wstring text;
  int rc = zyn::input::getString(cronly != 0, prompt ? prompt : L"", text);
  if (rc != RTNORM) return rc;
  return copyOut(text, result, bufLen);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  if (!zyn::Host::current() || !result || bufLen == 0) return RTERROR;
  std::wstring text;
  int rc = zyn::input::getKword(prompt ? prompt : L"", text);
  if (rc == RTNONE) result[0] = 0;
  if (rc != RTNORM) return rc;
  return copyOut(text, result, bufLen);
}

int acedGetInput(ACHAR* str, size_t bufLen) {
  if (!zyn::Host::current()) return RTERROR;
  return copyOut(zyn::input::lastKeyword(), str, bufLen);
}

int acedGetInt(const ACHAR* prompt, int* result) {
  if (!zyn::Host::current() || !result) return RTERROR;
  std::wstring keyword;
  return zyn::input::getInt(prompt ? prompt : L"", *result, keyword);
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
  if (!zyn::Host::current() || !result) return RTERROR;
  std::wstring keyword;
  return zyn::input::getReal(prompt ? prompt : L"", *result, keyword);
}

int acedUsrBrk() { return zyn::input::userBreak() ? 1 : 0; }

// Text-input requests: the prompt on the command line, the answer from the input queue, the
// host's re-prompts after a bad answer, and the module-facing acedGet... services.
#include "api/input_services.h"

#include <cwchar>
#include <cwctype>
#include <ostream>

#include "acedinput.h"
#include "api/host.h"
#include "api/keyword_list.h"
#include "editor/answers.h"
#include "editor/input_queue.h"
#include "platform/utf8.h"

namespace zyn::input {

std::optional<editor::InputLine> askText(std::wstring_view prompt);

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


// How a request for a number or a keyword reads its answer, by initget's setting.
editor::AnswerRules answerRules(const Request& r, unsigned accept) {
  editor::AnswerRules rules;
  rules.accept = accept | ((r.bits & RSG_NONULL) ? 0u : unsigned(editor::kEnter));
  if (!r.keywords.empty())
    rules.keywords = [&keywords = r.keywords](std::wstring_view typed) { return keywords.match(typed); };
  rules.complaintNamesKeywords = false;
  rules.anyText = r.bits & RSG_OTHER;
  rules.noZero = r.bits & RSG_NOZERO;
  rules.noNegative = r.bits & RSG_NONEG;
  rules.shortInteger = true;
  return rules;
}

// Asks until an answer fits the rules, with the host's re-prompt after each that does not:
// RTNORM, RTNONE (Enter), RTKWORD (a keyword, or other text the rules take) or RTCAN.
int askAnswer(std::wstring_view prompt, const editor::AnswerRules& rules, editor::Answer& out) {
  for (;;) {
    std::optional<editor::InputLine> in = askText(prompt);
    if (!in) return RTCAN;
    editor::Interpreted got = editor::interpretText(editor::trimmedAnswer(in->text), rules, editor::AnswerSettings{});
    if (!got.answer) {
      complain(got.refusal);
      continue;
    }
    out = std::move(*got.answer);
    if (out.kind == editor::Answer::Enter) return RTNONE;
    return out.kind == editor::Answer::Keyword ? RTKWORD : RTNORM;
  }
}

// A request for an integer or a real; a keyword answer is remembered for acedGetInput.
int askNumber(std::wstring_view prompt, unsigned accept, editor::Answer& a, std::wstring& keyword) {
  Request r = takeRequest();
  int rc = askAnswer(prompt, answerRules(r, accept), a);
  if (rc == RTKWORD) {
    keyword = a.text;
    state().lastKeyword = a.text;
  }
  return rc;
}

}  // namespace

void noteBadLine(Host& host, const editor::InputLine& in, const std::string& why) {
  host.commandLine().finishLine();
  if (host.options().echoToStreams) host.errorStream() << "zyn3: " << in.origin << ": " << why << std::endl;
  host.transcript().record("out:", "zyn3: " + in.origin + ": " + why);
}

namespace {

// The line of a request; with `onMove`, cursor moves are passed over.
std::optional<editor::InputLine> takeLine(Host& host, std::wstring_view prompt, const MoveFn* onMove) {
  CommandLine& cl = host.commandLine();
  editor::InputQueue& queue = host.input();
  std::wstring_view shown = lastLine(prompt);
  host.transcript().record("prompt:", toUtf8(shown));
  const bool toTerminal = !queue.scriptPending() && queue.hasTerminal();
  if (toTerminal) {
    // The terminal shows the prompt's last line itself, where the cursor waits.
    cl.write(prompt.substr(0, prompt.size() - shown.size()));
    cl.finishLine();
  } else {
    cl.write(prompt);
  }
  editor::InputLine in;
  for (;;) {
    bool answered = queue.next(toTerminal ? toUtf8(shown) : "", in);
    if (answered && in.kind == editor::InputKind::Invalid) {
      noteBadLine(host, in, in.error);
      answered = false;
    }
    if (answered && onMove && in.kind == editor::InputKind::Move) {
      if (!*onMove || (*onMove)({in.point[0], in.point[1], in.point[2]})) continue;
      answered = false;  // the mover cancelled the request
    }
    if (!answered || in.kind == editor::InputKind::Cancel) {
      cl.write(L"*Cancel*");
      cl.finishLine();
      return std::nullopt;
    }
    break;
  }
  // A script's answer is shown after its prompt, as a person's typing would be.
  if (!in.fromTerminal) cl.write(in.text);
  cl.finishLine();
  return in;
}

}  // namespace

std::optional<editor::InputLine> askLine(std::wstring_view prompt) { return takeLine(Host::get(), prompt, nullptr); }

std::optional<editor::InputLine> askLine(Host& host, std::wstring_view prompt) { return takeLine(host, prompt, nullptr); }

std::optional<editor::InputLine> askLine(std::wstring_view prompt, const MoveFn& onMove) {
  return takeLine(Host::get(), prompt, &onMove);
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
  editor::Answer a;
  int rc = askAnswer(prompt, answerRules(r, 0), a);
  if (rc == RTKWORD) {
    out = a.text;
    return RTNORM;
  }
  return rc;
}

int getInt(std::wstring_view prompt, int& out, std::wstring& keyword) {
  editor::Answer a;
  int rc = askNumber(prompt, editor::kInteger, a, keyword);
  if (rc == RTNORM) out = a.integer;
  return rc;
}

int getReal(std::wstring_view prompt, double& out, std::wstring& keyword) {
  editor::Answer a;
  int rc = askNumber(prompt, editor::kReal, a, keyword);
  if (rc == RTNORM) out = a.real;
  return rc;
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

// A Ctrl-C, or a *break* line of the input.
bool userBreak() {
  Host* host = Host::current();
  if (!host) return false;
  if (std::atomic<bool>* ctrlC = host->options().breakRequest; ctrlC && ctrlC->exchange(false)) return true;
  return host->input().takeBreak();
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

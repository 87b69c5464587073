// The command processor: starting commands by name, passing answers to the waiting command,
// transparent commands, cancelling, and the callbacks of acedCommandC.
#include "editor/commands/command_processor.h"

#include <algorithm>
#include <cwctype>
#include <map>

#include "acedads.h"
#include "editor/editor.h"
#include "editor/sysvars.h"
#include "platform/utf8.h"

namespace zyn::editor {

namespace {

std::map<std::wstring, CommandDefinition, std::less<>>& registry() {
  static std::map<std::wstring, CommandDefinition, std::less<>> all;
  return all;
}

std::wstring upper(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out) c = wchar_t(std::towupper(c));
  return out;
}

// The name a command word asks for, in capitals, as feed reads it: a leading ' goes, then any
// "_" and "." in front, then one "-". Written into `buffer`; "" when it does not fit.
template <size_t N>
std::wstring_view commandName(std::wstring_view word, wchar_t (&buffer)[N]) {
  if (!word.empty() && word[0] == L'\'') word.remove_prefix(1);
  while (!word.empty() && (word[0] == L'_' || word[0] == L'.')) word.remove_prefix(1);
  if (!word.empty() && word[0] == L'-') word.remove_prefix(1);
  if (word.size() > N) return {};
  for (size_t i = 0; i < word.size(); ++i) buffer[i] = wchar_t(std::towupper(word[i]));
  return {buffer, word.size()};
}

}  // namespace

CommandRegistrar::CommandRegistrar(const wchar_t* name, CommandFn fn, bool transparent) {
  registry()[upper(name)] = CommandDefinition{upper(name), fn, transparent};
}

const CommandDefinition* findEditorCommand(std::wstring_view upperName) {
  auto it = registry().find(upperName);
  return it == registry().end() ? nullptr : &it->second;
}

namespace {

// Before each command's frame: the context whose memory it is, or none when the frame has
// memory of its own.
struct FrameHeader {
  CommandContext* owner;
};
constexpr std::size_t kFrameHeader = alignof(std::max_align_t);
static_assert(sizeof(FrameHeader) <= kFrameHeader);

FrameHeader& headerOf(void* frame) { return *reinterpret_cast<FrameHeader*>(static_cast<char*>(frame) - kFrameHeader); }

}  // namespace

void* CommandTask::promise_type::operator new(std::size_t size, CommandContext& cx) { return cx.frameMemory(size); }

void* CommandTask::promise_type::operator new(std::size_t size) {
  char* block = static_cast<char*>(::operator new(size + kFrameHeader));
  new (block) FrameHeader{nullptr};
  return block + kFrameHeader;
}

void CommandTask::promise_type::operator delete(void* frame, std::size_t) noexcept { CommandContext::releaseFrame(frame); }

void* CommandContext::frameMemory(std::size_t size) {
  // A second frame in the same context at once has memory of its own.
  if (frameInUse_) return CommandTask::promise_type::operator new(size);
  const std::size_t need = size + kFrameHeader;
  if (frameCapacity_ < need) {
    ::operator delete(std::exchange(frameBlock_, nullptr));
    frameCapacity_ = 0;
    frameBlock_ = ::operator new(need);
    frameCapacity_ = need;
  }
  frameInUse_ = true;
  new (frameBlock_) FrameHeader{this};
  return static_cast<char*>(frameBlock_) + kFrameHeader;
}

void CommandContext::releaseFrame(void* frame) noexcept {
  FrameHeader& header = headerOf(frame);
  if (header.owner == nullptr) {
    ::operator delete(&header);
    return;
  }
  header.owner->frameInUse_ = false;
}

CommandContext::~CommandContext() {
  if (frameInUse_) {
    // The frame outlives its context: it frees its memory itself.
    static_cast<FrameHeader*>(frameBlock_)->owner = nullptr;
    return;
  }
  ::operator delete(frameBlock_);
}

void CommandContext::restart(std::wstring_view name) {
  name_.assign(name);
  echoOff_ = false;
  isWaiting_ = false;
  answer_ = Answer();
}

void CommandContext::message(const std::wstring& text) const {
  if (echoOff_) {
    editor_.transcript().record("out:", std::wstring_view(text));
    return;
  }
  editor_.message(text);
}

std::vector<std::wstring> splitKeywords(const wchar_t* list) {
  std::vector<std::wstring> out;
  if (!list) return out;
  for (const wchar_t* p = list; *p;) {
    if (*p == L' ') {
      ++p;
      continue;
    }
    const wchar_t* start = p;
    while (*p && *p != L' ') ++p;
    out.emplace_back(start, p);
  }
  return out;
}

CommandContext::Ask CommandContext::ask(const wchar_t* prompt, unsigned accept, const wchar_t* keywords) {
  Ask a{*this, Request{}};
  a.prompt = prompt ? prompt : L"";
  a.keywords = keywords;
  a.accept = accept;
  return a;
}

namespace {

// Writes the keywords of a space-separated list into `out`, keeping the storage of the words it
// held before (a command asks the same question over and over); words it no longer needs wait
// in `spare` for a later question.
void splitKeywordsInto(const wchar_t* list, std::vector<std::wstring>& out, std::vector<std::wstring>& spare) {
  size_t count = 0;
  for (const wchar_t* p = list; p && *p;) {
    if (*p == L' ') {
      ++p;
      continue;
    }
    const wchar_t* start = p;
    while (*p && *p != L' ') ++p;
    const std::wstring_view word(start, size_t(p - start));
    if (count == out.size()) {
      if (spare.empty()) {
        out.emplace_back(word);
      } else {
        out.push_back(std::move(spare.back()));
        spare.pop_back();
        out.back().assign(word);
      }
    } else if (out[count] != word) {
      out[count].assign(word);
    }
    ++count;
  }
  while (out.size() > count) {
    spare.push_back(std::move(out.back()));
    out.pop_back();
  }
}

}  // namespace

void CommandContext::wait(const wchar_t* prompt, unsigned accept, const wchar_t* keywords) {
  // Mostly the question asked just before: what is already there is kept.
  const std::wstring_view text(prompt);
  if (waiting_.prompt != text) waiting_.prompt.assign(text);
  waiting_.accept = accept;
  splitKeywordsInto(keywords, waiting_.keywords, spareKeywords_);
  waiting_.base = Point3{};
  waiting_.positive = false;
  waiting_.nonNegative = false;
}

CommandContext::Ask CommandContext::ask(const std::wstring& prompt, unsigned accept, const wchar_t* keywords) {
  return ask(prompt.c_str(), accept, keywords);
}

// A command the host runs: one of the editor's, or one a module registered.
struct CommandProcessor::Running {
  Running(Editor& editor, std::wstring name) : cx(editor, std::move(name)) {}
  void restart(const std::wstring& name) {
    cx.restart(name);
    recorded = true;
    promptRecorded = false;
    executing = false;
  }
  CommandContext cx;  // before the task: its frame is in the context's memory
  CommandTask task;
  bool recorded = true;  // the command is a step of the undo log (u and undo are not)
  bool promptRecorded = false;  // the waiting request's prompt is in the transcript
  bool executing = false;  // inside its own code: a command it sends runs above it
};

namespace {

// A command defined above the editor (a module's, a LISP C:NAME), run as a command that asks
// nothing: it prints its own prompts and takes its own answers.
CommandTask runForeignCommand(CommandContext& cx) {
  ForeignCommand run = cx.editor().commands().takeForeignCommand();
  if (run) {
    std::wstring error = run();
    if (!error.empty()) cx.message(error);
  }
  // What the function started with acedCommandC goes on now that it has returned.
  cx.editor().commands().runCallbacks();
  co_return;
}

}  // namespace

CommandProcessor::CommandProcessor(Editor& editor) : editor_(editor) {}

CommandProcessor::~CommandProcessor() {
  // A callback that asked to hear of a cancel still holds its data: it gets the chance to let go.
  if (callback && callback->onCancel) {
    Callback cb = *callback;
    callback.reset();
    callbackCancelled = true;
    cb.fn(cb.data);
    callbackCancelled = false;
  }
  while (!stack_.empty()) stack_.pop_back();
}

std::wstring CommandProcessor::activeName() const { return stack_.empty() ? L"" : stack_.front()->cx.name(); }

const Request* CommandProcessor::waiting() const {
  if (stack_.empty() || !stack_.back()->cx.isWaiting()) return nullptr;
  return &stack_.back()->cx.waiting();
}

void CommandProcessor::refuse(const std::wstring& message) { editor_.message(message); }

std::unique_ptr<CommandProcessor::Running> CommandProcessor::takeRunning(const std::wstring& name) {
  if (!spare_) return std::make_unique<Running>(editor_, name);
  std::unique_ptr<Running> running = std::move(spare_);
  running->restart(name);
  return running;
}

void CommandProcessor::retire(std::unique_ptr<Running> running) {
  running->task.reset();
  if (!spare_) spare_ = std::move(running);
}

SystemVariables::Handle CommandProcessor::variable(SystemVariables::Handle& handle, const wchar_t* name) {
  if (!handle) handle = editor_.sysvars().handle(name);
  return handle;
}

// A prompt goes to the transcript when it is answered or put to the person, so that it stands
// right before its answer.
void CommandProcessor::showPrompt() {
  if (!stack_.empty()) stack_.back()->promptRecorded = false;
}

void CommandProcessor::recordPrompt() {
  const Request* r = waiting();
  if (!r || stack_.back()->promptRecorded) return;
  stack_.back()->promptRecorded = true;
  editor_.transcript().recordRecurring("prompt:", std::wstring_view(r->prompt));
}

void CommandProcessor::cancel(bool announce) {
  if (stack_.empty()) return;
  ++cancels_;
  // A command inside its own code cannot be taken down under it; it ends when its code returns.
  while (!stack_.empty() && !stack_.back()->executing) {
    std::unique_ptr<Running> done = std::move(stack_.back());
    stack_.pop_back();
    const bool recorded = done->recorded;
    retire(std::move(done));
    if (recorded) editor_.undo().endCommand();
  }
  if (announce) editor_.message(L"*Cancel*");
  if (callback) callback->cancelled = true;
}

int CommandProcessor::start(const CommandDefinition& def, bool) {
  std::unique_ptr<Running> running = takeRunning(def.name);
  // As the host's cmdecho does: a command a program runs shows nothing of its own when it is 0.
  if (feeding_ == Source::Program) {
    const std::optional<VarValue> echo = editor_.sysvars().value(variable(cmdecho_, L"cmdecho"));
    const short* on = echo ? std::get_if<short>(&*echo) : nullptr;
    if (on && *on == 0) running->cx.setEchoOff(true);
  }
  running->task = def.fn(running->cx);
  running->recorded = def.name != L"U" && def.name != L"UNDO";
  if (running->recorded) editor_.undo().beginCommand(def.name);
  stack_.push_back(std::move(running));
  return resume();
}

int CommandProcessor::resume() {
  while (!stack_.empty()) {
    Running* top = stack_.back().get();
    // A command whose own code sent the tokens goes on when that code returns.
    if (top->executing) return RTNORM;
    auto handle = top->task.handle();
    if (!handle.done()) {
      top->executing = true;
      handle.resume();
      top->executing = false;
    }
    if (!handle.done()) {
      // It waits for input, or a command its code started waits above it.
      if (stack_.back().get() == top) showPrompt();
      return RTNORM;
    }
    auto it = std::find_if(stack_.begin(), stack_.end(), [top](const auto& r) { return r.get() == top; });
    const bool wasTop = it + 1 == stack_.end();
    std::exception_ptr error = handle.promise().error;
    const bool recorded = top->recorded;
    std::unique_ptr<Running> done = std::move(*it);
    stack_.erase(it);
    retire(std::move(done));
    if (recorded) editor_.undo().endCommand();
    if (error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        editor_.message(fromUtf8(e.what()));
      } catch (...) {
        editor_.message(L"The command failed.");
      }
      cancel();
      runDeferred();
      return RTCAN;
    }
    if (stack_.empty()) {
      runDeferred();
      return RTNORM;
    }
    // A command its code started goes on waiting; one that runs its own code goes on with it.
    if (!wasTop || stack_.back()->executing) return RTNORM;
    // The command below takes up its prompt again.
    editor_.message(L"Resuming " + stack_.back()->cx.name() + L" command.");
    showPrompt();
    return RTNORM;
  }
  return RTNORM;
}

int CommandProcessor::feed(const Token& token, Source source) {
  ++tokensTaken_;
  feeding_ = source;
  recordPrompt();
  if (token.kind == Token::Text)
    editor_.transcript().record("cmd:", std::wstring_view(token.text));
  else if (token.kind == Token::Point)
    editor_.transcript().recordPoint("cmd:", token.point.x, token.point.y, token.point.z);
  else
    editor_.transcript().record("cmd:", std::wstring_view(tokenText(token)));
  editor_.database();

  // A word that begins with ' starts a transparent command inside the waiting one.
  if (token.kind == Token::Text && token.text.size() > 1 && token.text[0] == L'\'' && !stack_.empty() &&
      !stack_.back()->executing) {
    std::wstring name = upper(token.text.substr(1));
    while (!name.empty() && (name[0] == L'_' || name[0] == L'.')) name.erase(0, 1);
    const CommandDefinition* def = findEditorCommand(name);
    if (def && def->transparent) return start(*def, true);
    if (!def) {
      if (auto info = editor_.sysvars().info(name)) {
        CommandDefinition variable{info->name, variableCommandFunction(), true};
        return start(variable, true);
      }
    }
    if (def || editor_.services().moduleCommand(name)) {
      refuse(L"** That command may not be invoked transparently **");
      if (source == Source::Program) cancel();
      return RTERROR;
    }
    // Otherwise it is an answer that happens to begin with '.
  }

  if (stack_.empty() || stack_.back()->executing) {
    if (token.kind != Token::Text) {
      refuse(L"No command is waiting for " + tokenText(token) + L"; a command name is needed first.");
      return RTERROR;
    }
    if (token.text.empty()) return RTNORM;  // Enter at the command prompt starts nothing
    wchar_t buffer[32];
    const std::wstring_view wanted = commandName(token.text, buffer);
    // A program mostly runs the same command again.
    if (lastStarted_ && !wanted.empty() && lastStarted_->name == wanted) return start(*lastStarted_, false);
    if (const CommandDefinition* def = findEditorCommand(wanted)) {
      lastStarted_ = def;
      return start(*def, false);
    }
    std::wstring name = upper(token.text);
    if (!name.empty() && name[0] == L'\'') name.erase(0, 1);
    // "_" asks for the global name, "." for the built-in command, "-" for the command-line form.
    while (!name.empty() && (name[0] == L'_' || name[0] == L'.')) name.erase(0, 1);
    if (!name.empty() && name[0] == L'-') name.erase(0, 1);
    if (const CommandDefinition* def = findEditorCommand(name)) return start(*def, false);
    if (std::optional<ModuleCommand> registered = editor_.services().moduleCommand(name)) {
      foreign_ = std::move(registered->run);
      CommandDefinition def{upper(registered->globalName), runForeignCommand, false};
      return start(def, false);
    }
    if (ForeignCommand lisp = editor_.services().lispCommand(name)) {
      foreign_ = std::move(lisp);
      CommandDefinition def{name, runForeignCommand, false};
      return start(def, false);
    }
    // A system variable's name is a command that sets it.
    if (auto info = editor_.sysvars().info(name)) {
      CommandDefinition def{info->name, variableCommandFunction(), true};
      return start(def, false);
    }
    refuse(L"Unknown command \"" + upper(token.text) + L"\".  Press F1 for help.");
    return RTERROR;
  }

  Running& top = *stack_.back();
  if (!top.cx.isWaiting()) return RTERROR;
  std::wstring error;
  std::optional<Answer> answer = interpretToken(editor_, top.cx.waiting(), token, error);
  if (!answer) {
    refuse(error);
    if (source == Source::Program) {
      cancel();
      return RTERROR;
    }
    showPrompt();
    return RTERROR;
  }
  if (answer->kind == Answer::Point) {
    const Point3& p = answer->point;
    editor_.sysvars().store(variable(lastpoint_, L"lastpoint"), VarValue(VarPoint{p.x, p.y, p.z}));
  }
  top.cx.answer(std::move(*answer));
  return resume();
}

void CommandProcessor::runDeferred() {
  std::vector<std::function<void()>> actions = std::move(deferred_);
  deferred_.clear();
  for (auto& action : actions) action();
}

int CommandProcessor::takeFromPerson() {
  // A person whose answer does not fit is asked again, as the host asks again.
  for (;;) {
    const Request* r = waiting();
    if (!r) return RTNORM;
    stack_.back()->promptRecorded = true;
    std::optional<Token> answer;
    if (personInput) answer = personInput(r->prompt);
    if (!answer) {
      cancel(false);  // the source has said so
      return RTCAN;
    }
    const int rc = feed(*answer, Source::Person);
    if (rc != RTERROR || !active()) return rc;
  }
}

void CommandProcessor::finishWithPerson() {
  // A person who gives bad answers is asked again; cancel (or no more input) ends it.
  while (active()) {
    if (takeFromPerson() == RTCAN) return;
  }
}

void CommandProcessor::runCallbacks() {
  if (inCallbacks_) return;
  inCallbacks_ = true;
  auto call = [this](const Callback& cb) {
    callbackCancelled = cb.cancelled;
    cb.fn(cb.data);
    callbackCancelled = false;
  };
  while (callback) {
    Callback cb = *callback;
    callback.reset();
    if (cb.cancelled) {
      if (cb.onCancel) call(cb);
      continue;
    }
    const uint64_t before = tokensTaken_;
    call(cb);
    // A callback that sent nothing leaves the command to the person.
    if (tokensTaken_ == before) {
      if (active()) finishWithPerson();
      // What it registered again will not be called for input any more: it hears of the end
      // as of a cancel, so that it can let its data go.
      if (callback) {
        Callback last = *callback;
        callback.reset();
        last.cancelled = true;
        if (last.onCancel) call(last);
      }
      break;
    }
  }
  inCallbacks_ = false;
}

}  // namespace zyn::editor

// The command processor: commands by name, each a coroutine that asks for input one request at
// a time, so that a command may take its tokens from several calls, from LISP, from a module's
// callback and from the person at the command line. Transparent commands run inside another.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/commands/command_input.h"
#include "editor/editor_services.h"
#include "editor/sysvars.h"

namespace zyn::editor {

class Editor;
class CommandContext;

// The coroutine a command is.
class CommandTask {
 public:
  struct promise_type {
    // A command's frame is made in the memory its context keeps from the command before.
    static void* operator new(std::size_t size, CommandContext& cx);
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::exception_ptr error;
    CommandTask get_return_object() { return CommandTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  CommandTask() = default;
  explicit CommandTask(std::coroutine_handle<promise_type> h) : handle_(h) {}
  CommandTask(CommandTask&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  CommandTask& operator=(CommandTask&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = other.handle_;
      other.handle_ = {};
    }
    return *this;
  }
  ~CommandTask() { reset(); }
  std::coroutine_handle<promise_type> handle() const { return handle_; }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  std::coroutine_handle<promise_type> handle_;
};

using CommandFn = CommandTask (*)(CommandContext& cx);

struct CommandDefinition {
  std::wstring name;  // upper case
  CommandFn fn = nullptr;
  bool transparent = false;
};

// Registers a command of the editor (at static initialisation, from the command's own file).
class CommandRegistrar {
 public:
  CommandRegistrar(const wchar_t* name, CommandFn fn, bool transparent = false);
};
const CommandDefinition* findEditorCommand(std::wstring_view upperName);
// The command that a system variable's name stands for.
CommandFn variableCommandFunction();

// What a running command sees.
class CommandContext {
 public:
  CommandContext(Editor& editor, std::wstring name) : editor_(editor), name_(std::move(name)) {}
  CommandContext(const CommandContext&) = delete;
  CommandContext& operator=(const CommandContext&) = delete;
  ~CommandContext();
  Editor& editor() const { return editor_; }
  const std::wstring& name() const { return name_; }
  // Made ready for the next command, keeping the storage of its name, its requests and its
  // frame (a program may run one command after another thousands of times).
  void restart(std::wstring_view name);
  // An empty list for a new entity's groups that keeps its storage from one entity to the next.
  db::Groups& entityGroups() {
    entityGroups_.clear();
    return entityGroups_;
  }
  // Memory for the frame of the command run in this context, and its return.
  void* frameMemory(std::size_t size);
  static void releaseFrame(void* frame) noexcept;

  struct Ask {
    CommandContext& cx;
    Request request;           // a request made in full
    const wchar_t* prompt = nullptr;    // or, when set, a prompt and keywords written into
    const wchar_t* keywords = nullptr;  // the waiting request's own storage
    unsigned accept = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept {
      if (prompt) cx.wait(prompt, accept, keywords);
      else cx.waiting_ = std::move(request);
      cx.isWaiting_ = true;
    }
    Answer await_resume() noexcept { return std::move(cx.answer_); }
  };
  // co_await cx.ask(...) suspends the command until an answer that fits the request arrives.
  // Keywords are given as one text, separated by spaces ("Close Undo"). Prompts and keywords
  // are plain pointers or named strings: a temporary made from a literal inside a co_await
  // expression trips the compiler.
  Ask ask(const Request& request) { return Ask{*this, request}; }
  Ask ask(const wchar_t* prompt, unsigned accept, const wchar_t* keywords = nullptr);
  Ask ask(const std::wstring& prompt, unsigned accept, const wchar_t* keywords = nullptr);
  // A line on the command line; with command echo off (cmdecho 0 for a command a program
  // started) only the transcript has it.
  void message(const std::wstring& text) const;
  void setEchoOff(bool off) { echoOff_ = off; }

  bool isWaiting() const { return isWaiting_; }
  const Request& waiting() const { return waiting_; }
  void answer(Answer a) {
    answer_ = std::move(a);
    isWaiting_ = false;
  }

 private:
  // Makes the waiting request from a prompt and keywords, reusing what the last one took.
  void wait(const wchar_t* prompt, unsigned accept, const wchar_t* keywords);

  Editor& editor_;
  std::wstring name_;
  bool echoOff_ = false;
  Request waiting_;
  std::vector<std::wstring> spareKeywords_;  // storage of keywords a later request may use
  db::Groups entityGroups_;
  bool isWaiting_ = false;
  Answer answer_;
  void* frameBlock_ = nullptr;  // a frame's memory after a header naming this context
  std::size_t frameCapacity_ = 0;
  bool frameInUse_ = false;
};

// Turns a token into the answer the request wants, or gives the host's message for it.
std::optional<Answer> interpretToken(Editor& editor, const Request& request, const Token& token,
                                     std::wstring& error);

class CommandProcessor {
 public:
  enum class Source { Program, Person };
  explicit CommandProcessor(Editor& editor);
  ~CommandProcessor();

  // One token. RTNORM when taken; RTERROR when refused (the command, if any, is cancelled
  // when a program sent it; a person is asked again); RTCAN when it cancelled the command.
  int feed(const Token& token, Source source = Source::Program);
  // A token whose text keeps its storage from one call of a program to the next: taken and
  // given back by the caller (a call inside another finds an empty one).
  Token takeSpareToken() { return std::move(spareToken_); }
  void giveBackToken(Token token) { spareToken_ = std::move(token); }
  // Whether the token being taken now came from a program rather than a person.
  bool takingFromProgram() const { return feeding_ == Source::Program; }
  bool active() const { return !stack_.empty(); }
  // How many commands run one inside the other.
  size_t depth() const { return stack_.size(); }
  // The outermost running command's name ("" when none).
  std::wstring activeName() const;
  const Request* waiting() const;
  // Cancels every running command (Esc); announce prints "*Cancel*".
  void cancel(bool announce = true);

  // Where the person's answers come from: the answer to a prompt (which the source shows and
  // records), or nothing for cancel. Without a source every request made of the person is
  // cancelled at once.
  std::function<std::optional<Token>(const std::wstring& prompt)> personInput;
  // One answer from the person to the waiting request (LISP's pause).
  int takeFromPerson();
  // The person answers until the running command ends.
  void finishWithPerson();

  // acedCommandC: the callback that wants to be called when the command needs input.
  struct Callback {
    int (*fn)(void*) = nullptr;
    void* data = nullptr;
    bool onCancel = false;
    bool cancelled = false;
  };
  std::optional<Callback> callback;
  bool callbackCancelled = false;  // what acedCmdCWasCancelled answers
  // Calls pending callbacks until none is left or one sends nothing; then the person answers.
  void runCallbacks();
  uint64_t tokensTaken() const { return tokensTaken_; }
  // Runs once no command is running (what would end the running command itself, as new does).
  void whenIdle(std::function<void()> action) { deferred_.push_back(std::move(action)); }
  // How many commands were cancelled so far.
  uint64_t cancels() const { return cancels_; }
  // The command of another layer that is starting (taken once, by the command that runs it).
  ForeignCommand takeForeignCommand() { return std::exchange(foreign_, ForeignCommand()); }

 private:
  struct Running;
  int start(const CommandDefinition& def, bool transparentCall);
  // A running command for the name: the one kept from before when there is one.
  std::unique_ptr<Running> takeRunning(const std::wstring& name);
  // Ends the command's frame (its code's destructors run now) and keeps it for the next.
  void retire(std::unique_ptr<Running> running);
  // The variable's handle, found at its first use.
  SystemVariables::Handle variable(SystemVariables::Handle& handle, const wchar_t* name);
  // Runs the top command until it waits or ends; RTNORM, or RTCAN when it failed.
  int resume();
  void showPrompt();
  void recordPrompt();
  void refuse(const std::wstring& message);

  Editor& editor_;
  std::unique_ptr<Running> spare_;  // the last command that ended, ready to run the next
  std::vector<std::unique_ptr<Running>> stack_;
  SystemVariables::Handle cmdecho_, lastpoint_;
  const CommandDefinition* lastStarted_ = nullptr;  // the editor's command a word named last
  Token spareToken_;
  Source feeding_ = Source::Program;  // who sent the token being taken
  uint64_t tokensTaken_ = 0;
  uint64_t cancels_ = 0;
  bool inCallbacks_ = false;
  std::vector<std::function<void()>> deferred_;
  ForeignCommand foreign_;
  void runDeferred();
};

}  // namespace zyn::editor

#define ZYN_EDITOR_CONCAT_(a, b) a##b
#define ZYN_EDITOR_CONCAT(a, b) ZYN_EDITOR_CONCAT_(a, b)
#define ZYN_EDITOR_COMMAND(name, fn) \
  static const ::zyn::editor::CommandRegistrar ZYN_EDITOR_CONCAT(zynEditorCommand_, __LINE__){name, fn}
#define ZYN_EDITOR_TRANSPARENT_COMMAND(name, fn) \
  static const ::zyn::editor::CommandRegistrar ZYN_EDITOR_CONCAT(zynEditorCommand_, __LINE__){name, fn, true}

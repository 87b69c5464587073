// The document manager the toolkit reaches: sendStringToExecute queues typed input.
#include "api/document_manager.h"

#include "api/host.h"
#include "api/typed_input.h"
#include "dbapserv.h"
#include "editor/editor.h"
#include "lisp/external_call.h"

namespace zyn {

api::DocumentManager& Host::documents() {
  if (!documents_) documents_ = std::make_shared<api::DocumentManager>(*this);
  return *documents_;
}

}  // namespace zyn

namespace zyn::api {

AcDbDatabase* HostDocument::database() const { return acdbDatabaseOf(host_.database()); }

Acad::ErrorStatus DocumentManager::sendStringToExecute(AcApDocument* document, const ACHAR* text, bool, bool, bool) {
  if (document != &document_ || !text) return Acad::eInvalidInput;
  queue(text);
  return Acad::eOk;
}

void DocumentManager::queue(std::wstring text) {
  pending_.push_back(std::move(text));
  if (running_) return;  // the run in progress takes it up
  // Inside a module's LISP call the string waits until the call has returned.
  if (lisp::currentExternalCall(host_.lisp().impl())) return;
  editor::CommandProcessor& commands = host_.editor().commands();
  if (commands.active()) {
    if (!waitingForCommand_) {
      waitingForCommand_ = true;
      commands.whenIdle([this] {
        waitingForCommand_ = false;
        runPending();
      });
    }
    return;
  }
  runPending();
}

void DocumentManager::runPending() {
  if (running_ || lisp::currentExternalCall(host_.lisp().impl())) return;
  running_ = true;
  while (!pending_.empty()) {
    std::wstring text = std::move(pending_.front());
    pending_.pop_front();
    runTypedInput(host_, text);
  }
  running_ = false;
}

}  // namespace zyn::api

AcApDocManager* acDocManagerPtr() {
  zyn::Host* host = zyn::Host::current();
  return host ? &host->documents() : nullptr;
}

// The host's document manager: its one document (the current drawing) and the strings sent to
// its command line, which run as typed input once the host is idle again.
#pragma once

#include <deque>
#include <string>

#include "acdocman.h"

namespace zyn {
class Host;
}

namespace zyn::api {

class HostDocument : public AcApDocument {
 public:
  explicit HostDocument(Host& host) : host_(host) {}
  AcDbDatabase* database() const override;
  const ACHAR* fileName() const override { return L""; }
  const ACHAR* docTitle() const override { return L"Drawing1.dwg"; }

 private:
  Host& host_;
};

class DocumentManager : public AcApDocManager {
 public:
  explicit DocumentManager(Host& host) : host_(host), document_(host) {}
  AcApDocument* curDocument() const override { return const_cast<HostDocument*>(&document_); }
  AcApDocument* mdiActiveDocument() const override { return curDocument(); }
  int documentCount() const override { return 1; }
  Acad::ErrorStatus sendStringToExecute(AcApDocument* document, const ACHAR* text, bool activate = true,
                                        bool wrapUpInactiveDoc = false, bool echoString = true) override;

  // Queues text as typed input: it runs at once when the host is idle, when the running
  // command ends, or when the module's LISP call in progress has returned (runPending).
  void queue(std::wstring text);
  // Runs what was queued, in order (what it queues in turn runs too).
  void runPending();
  size_t pending() const { return pending_.size(); }

 private:
  Host& host_;
  HostDocument document_;
  std::deque<std::wstring> pending_;
  bool running_ = false;
  bool waitingForCommand_ = false;
};

}  // namespace zyn::api

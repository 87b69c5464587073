// The document manager: the drawings open in the host and the current one, and strings sent
// to a drawing's command line.
#pragma once

#include "adsdef.h"
#include "rxdefs.h"

class AcDbDatabase;

class AcApDocument {
 public:
  virtual ~AcApDocument() = default;
  virtual AcDbDatabase* database() const = 0;
  // The drawing's file name ("" for a drawing never saved or loaded).
  virtual const ACHAR* fileName() const = 0;
  virtual const ACHAR* docTitle() const = 0;
};

class AcApDocManager {
 public:
  virtual ~AcApDocManager() = default;
  virtual AcApDocument* curDocument() const = 0;
  virtual AcApDocument* mdiActiveDocument() const = 0;
  virtual int documentCount() const = 0;
  // Runs the text as if typed at the document's command line, once the host is idle again
  // (after the LISP call or command in progress). A space or a line end ends each answer; a
  // LISP expression is evaluated. eInvalidInput for a document of no host or a null text.
  virtual Acad::ErrorStatus sendStringToExecute(AcApDocument* document, const ACHAR* text, bool activate = true,
                                                bool wrapUpInactiveDoc = false, bool echoString = true) = 0;
};

// The running host's document manager, or null when no host runs.
AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

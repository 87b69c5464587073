// acutPrintf and acedAlert: the module's text on the host's command line and in alert boxes.
#include <cstdarg>
#include <ostream>

#include "acedads.h"
#include "acutads.h"
#include "api/host.h"
#include "api/wide_format.h"
#include "platform/utf8.h"

int acutPrintf(const ACHAR* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = zyn::formatWide(format, args);
  va_end(args);
  zyn::Host::get().commandLine().write(text);
  return static_cast<int>(text.size());
}

// Headless: the box is a transcript event, and shown on the error stream so a person sees it.
int acedAlert(const ACHAR* str) {
  zyn::Host& host = zyn::Host::get();
  std::string text = zyn::toUtf8(str ? str : L"");
  host.transcript().record("alert:", text);
  if (host.options().echoToStreams) host.errorStream() << "[alert] " << text << std::endl;
  return RTNORM;
}

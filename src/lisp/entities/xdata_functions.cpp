// Extended data of the current entity: xdin, xdin1, xdin2, xdin3 attach it, xdout reads it.
#include "acdbads.h"
#include "acedads.h"
#include "acutads.h"
#include "common/arguments.h"
#include "lisp/entities/current_entity.h"
#include "lisp/entities/entities_functions.h"

namespace zyn::entities {

using zyn::common::stringArgument;

namespace {

constexpr short kXdataMark = -3;
constexpr short kApplication = 1001;

// An entity name in front makes that entity current; gives the node after it.
resbuf* takeEntity(resbuf* args) {
  if (!args || args->restype != RTENAME) return args;
  entities::EntityStore& s = entities::store();
  s.current[0] = args->resval.rlname[0];
  s.current[1] = args->resval.rlname[1];
  return args->rbnext;
}

// The xdata code of a value when attaching; 0 for a type that xdata cannot hold.
short attachCode(short type, short pointCode) {
  switch (type) {
    case RTSTR: return 1000;
    case RTREAL: return 1040;
    case RTSHORT: return 1070;
    case RTPOINT:
    case RT3DPOINT: return pointCode;
    default: return 0;
  }
}

short readType(short code) {
  switch (code) {
    case 1000: return RTSTR;
    case 1010:
    case 1011:
    case 1012:
    case 1013: return RT3DPOINT;
    case 1040: return RTREAL;
    case 1070: return RTSHORT;
    default: return code;
  }
}

// The application node and its values become xdata groups in place (every value is known to
// have a code).
void rewriteForAttaching(resbuf* application, short pointCode) {
  application->restype = kApplication;
  for (resbuf* value = application->rbnext; value; value = value->rbnext)
    value->restype = attachCode(value->restype, pointCode);
}

int attach(resbuf* args, short pointCode) {
  resbuf* application = takeEntity(args);
  if (stringArgument(application) == nullptr) return RTNORM;
  acdbRegApp(application->resval.rstring);
  // Checked before anything is rewritten, so that a refused call leaves its arguments as given.
  for (const resbuf* value = application->rbnext; value; value = value->rbnext)
    if (attachCode(value->restype, pointCode) == 0) return RTNORM;
  rewriteForAttaching(application, pointCode);
  resbuf* data = entities::loadCurrentData();
  if (!data) return RTNORM;
  // The xdata section follows the entity's own groups, where the host's entmod reads it; it is
  // linked to the data for this call only.
  resbuf* lastOfData = data;
  while (lastOfData->rbnext) lastOfData = lastOfData->rbnext;
  resbuf mark{};
  mark.restype = kXdataMark;
  mark.rbnext = application;
  lastOfData->rbnext = &mark;
  const int status = acdbEntMod(data);
  lastOfData->rbnext = nullptr;
  if (status == RTNORM) acedRetT();
  return RTNORM;
}

}  // namespace

int lsp_xdin(resbuf* args) { return attach(args, 1010); }
int lsp_xdin1(resbuf* args) { return attach(args, 1011); }
int lsp_xdin2(resbuf* args) { return attach(args, 1012); }
int lsp_xdin3(resbuf* args) { return attach(args, 1013); }

int lsp_xdout(resbuf* args) {
  resbuf* application = takeEntity(args);
  if (stringArgument(application) == nullptr || application->rbnext) return RTNORM;
  resbuf* data = entities::loadCurrentData(application);
  if (!data) return RTNORM;
  resbuf* mark = entities::findGroup(data, kXdataMark);
  if (!mark) return RTNORM;
  resbuf* own = entities::findGroup(mark, kApplication);
  if (!own || !own->rbnext) return RTNORM;
  for (resbuf* value = own->rbnext; value; value = value->rbnext) value->restype = readType(value->restype);
  acedRetList(own->rbnext);
  return RTNORM;
}

}  // namespace zyn::entities

// The drawing environment of a command: begin, end, ucson and ucsoff.
#include "acedads.h"
#include "acedcmd.h"
#include "acutads.h"
#include "common/result_buffer_ptr.h"
#include "common/short_node.h"
#include "lisp/entities/current_entity.h"
#include "lisp/entities/entities_functions.h"
#include "lisp/entities/layer_choice.h"

namespace zyn::entities {

namespace {

// What begin saved for end: the current layer (a string of the module's, null when nothing is
// saved) and the running object snaps.
struct SavedEnvironment {
  resbuf layer{};
  resbuf snaps{};
};

SavedEnvironment& saved() {
  static SavedEnvironment environment;
  return environment;
}

void setShort(const wchar_t* name, short value) {
  const resbuf node = common::shortNode(value);
  acedSetVar(name, &node);
}

// True when the LISP symbol T_BLIP is T.
bool blipsWanted() {
  resbuf* found = nullptr;
  const bool read = acedGetSym(L"T_BLIP", &found) == RTNORM;
  const zyn::common::ResbufPtr value(found);
  return read && value && value->restype == RTT;
}

}  // namespace

int lsp_begin(resbuf* args) {
  entities::LayerChoice choice;
  if (!entities::chooseLayer(args, &choice)) return RTNORM;
  SavedEnvironment& s = saved();
  // A second begin saves the state anew; the layer saved before is no longer wanted.
  if (s.layer.restype == RTSTR && s.layer.resval.rstring) acdbFree(s.layer.resval.rstring);
  s.layer = resbuf{};
  acedGetVar(L"clayer", &s.layer);
  acedGetVar(L"osmode", &s.snaps);
  setShort(L"blipmode", 0);
  acedCommandS(RTSTR, L"undo", RTSTR, L"a", RTSTR, L"off", RTNONE);
  acedCommandS(RTSTR, L"undo", RTSTR, L"g", RTNONE);
  acedCommandS(RTSTR, L"coords", RTSHORT, 2, RTNONE);
  acedCommandS(RTSTR, L"osnap", RTSTR, L"", RTNONE);
  entities::sendLayerCommand(choice);
  return RTNORM;
}

int lsp_end(resbuf*) {
  SavedEnvironment& s = saved();
  if (s.layer.restype == RTSTR && s.layer.resval.rstring) {
    acedSetVar(L"osmode", &s.snaps);
    setShort(L"blipmode", blipsWanted() ? 0 : 1);
    const wchar_t* layer = s.layer.resval.rstring;
    acedCommandS(RTSTR, L"highlight", RTSHORT, 1, RTNONE);
    acedCommandS(RTSTR, L"layer", RTSTR, L"t", RTSTR, layer, RTSTR, L"s", RTSTR, layer, RTSTR, L"", RTNONE);
    acedCommandS(RTSTR, L"undo", RTSTR, L"e", RTNONE);
    acedCommandS(RTSTR, L"undo", RTSTR, L"a", RTSTR, L"on", RTNONE);
    acdbFree(s.layer.resval.rstring);
    s.layer = resbuf{};
  }
  acedRetVoid();
  return RTNORM;
}

int lsp_ucson(resbuf*) {
  entities::store().inUcs = true;
  return RTNORM;
}

int lsp_ucsoff(resbuf*) {
  entities::store().inUcs = false;
  acedRetVoid();
  return RTNORM;
}

}  // namespace zyn::entities

// The layer functions: getlyr, glayer, gcolor, kx_setlay, setwall, savlyr and reslyr.
#include <cwchar>

#include "acdbads.h"
#include "acedads.h"
#include "acedcmd.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "glayer1.h"
#include "lisp/entities/entities_functions.h"
#include "lisp/entities/layer_choice.h"
#include "lisp/entities/layer_table.h"

namespace zyn::entities {

using zyn::common::stringArgument;

namespace {

// The layer states saved by savlyr: the current layer's name, then the table's records.
resbuf*& savedLayers() {
  static resbuf* saved = nullptr;
  return saved;
}

// The last node of a chain.
resbuf* lastNode(resbuf* chain) {
  while (chain->rbnext) chain = chain->rbnext;
  return chain;
}

const resbuf* nodeAt(const resbuf* chain, int index) {
  for (; chain && index > 0; --index) chain = chain->rbnext;
  return chain;
}

bool sameValue(const resbuf* saved, const resbuf* present) {
  if (!present || saved->restype != present->restype) return false;
  switch (saved->restype) {
    case 6:
      return saved->resval.rstring && present->resval.rstring &&
             std::wcscmp(saved->resval.rstring, present->resval.rstring) == 0;
    default:
      return saved->resval.rint == present->resval.rint;
  }
}

// The commands that bring one layer back to its saved record (0, 2, 70, 62, 6).
void restoreLayer(const resbuf* saved, const resbuf* present) {
  const resbuf* name = nodeAt(saved, 1);
  if (!name || name->restype != 2 || !name->resval.rstring) return;
  const wchar_t* layer = name->resval.rstring;
  for (int at = 2; at < 5; ++at) {
    const resbuf* was = nodeAt(saved, at);
    if (!was) return;
    if (sameValue(was, nodeAt(present, at))) continue;
    if (was->restype == 70) {
      const bool frozen = (was->resval.rint & 1) != 0;
      acedCommandS(RTSTR, L"layer", RTSTR, frozen ? L"f" : L"t", RTSTR, layer, RTSTR, L"", RTNONE);
    } else if (was->restype == 62) {
      acedCommandS(RTSTR, L"layer", RTSTR, L"c", RTSHORT, static_cast<int>(was->resval.rint), RTSTR, layer, RTSTR,
                   L"", RTNONE);
    } else if (was->restype == 6 && was->resval.rstring) {
      acedCommandS(RTSTR, L"layer", RTSTR, L"l", RTSTR, was->resval.rstring, RTSTR, layer, RTSTR, L"", RTNONE);
    }
  }
}

}  // namespace

int lsp_getlyr(resbuf*) {
  entities::loadLayerDefinitions();
  return RTNORM;
}

int lsp_glayer(resbuf* args) {
  const wchar_t* key = stringArgument(args);
  if (!key) return RTNORM;
  const resbuf* flag = args->rbnext;
  const char mode = !flag ? 0 : flag->restype == RTNIL ? 2 : 1;
  acedRetStr(glayer1(const_cast<wchar_t*>(key), nullptr, mode));
  return RTNORM;
}

int lsp_gcolor(resbuf* args) {
  const wchar_t* key = stringArgument(args);
  if (!key) return RTNORM;
  const resbuf* flag = args->rbnext;
  const char mode = flag && flag->restype == RTNIL ? 2 : 1;
  wchar_t* colour = nullptr;
  glayer1(const_cast<wchar_t*>(key), &colour, mode);
  acedRetStr(colour ? colour : L"7");
  return RTNORM;
}

int lsp_kx_setlay(resbuf* args) {
  entities::LayerChoice choice;
  if (!entities::chooseLayer(args, &choice)) return RTNORM;
  entities::sendLayerCommand(choice);
  return RTNORM;
}

int lsp_setwall(resbuf* args) {
  if (!args) {
    acedRetInt(entities::wallIndex());
    return RTNORM;
  }
  if (args->restype == RTSHORT) {
    entities::wallIndex() = args->resval.rint;
  } else if (args->restype == RTREAL) {
    const double value = args->resval.rreal;
    // Truncated toward zero; a value beyond the 16-bit range is held at its end.
    entities::wallIndex() = static_cast<short>(value >= 32767.0 ? 32767 : value <= -32768.0 ? -32768 : static_cast<int>(value));
  }
  return RTNORM;
}

int lsp_savlyr(resbuf*) {
  resbuf*& saved = savedLayers();
  if (saved) acutRelRb(saved);
  saved = nullptr;
  resbuf* records = nullptr;
  resbuf* tail = nullptr;
  for (resbuf* record = acdbTblNext(L"layer", 1); record; record = acdbTblNext(L"layer", 0)) {
    if (tail)
      tail->rbnext = record;
    else
      records = record;
    tail = lastNode(record);
  }
  resbuf current{};
  const bool known = acedGetVar(L"clayer", &current) == RTNORM && current.restype == RTSTR && current.resval.rstring;
  saved = acutNewRb(RTSTR);
  saved->resval.rstring = known ? current.resval.rstring : acutNewString(L"0");
  saved->rbnext = records;
  return RTNORM;
}

int lsp_reslyr(resbuf*) {
  const resbuf* saved = savedLayers();
  if (!saved) return RTNORM;
  const wchar_t* current = saved->resval.rstring;
  acedCommandS(RTSTR, L"layer", RTSTR, L"t", RTSTR, current, RTSTR, L"s", RTSTR, current, RTSTR, L"", RTNONE);
  for (const resbuf* record = saved->rbnext; record; record = nodeAt(record, 5)) {
    const zyn::common::ResbufPtr present(acdbTblNext(L"layer", record == saved->rbnext ? 1 : 0));
    if (!present) break;
    restoreLayer(record, present.get());
  }
  return RTNORM;
}

}  // namespace zyn::entities

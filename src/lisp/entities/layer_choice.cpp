// Choosing the layer of a layer key and making it current through the layer command.
#include "lisp/entities/layer_choice.h"

#include "acdbads.h"
#include "acedcmd.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "glayer1.h"

namespace zyn::entities {

using zyn::common::stringArgument;

bool chooseLayer(const resbuf* args, LayerChoice* choice) {
  if (stringArgument(args) == nullptr) return false;
  const resbuf* next = args->rbnext;
  choice->colourGiven = stringArgument(next) != nullptr;
  if (choice->colourGiven) {
    choice->colour = next->resval.rstring;
    next = next->rbnext;
  }
  const char mode = next && next->restype == RTNIL ? 2 : 1;
  wchar_t* tableColour = nullptr;
  choice->layer = glayer1(args->resval.rstring, choice->colourGiven ? nullptr : &tableColour, mode);
  if (!choice->colourGiven) choice->colour = tableColour ? tableColour : L"7";
  const zyn::common::ResbufPtr record(acdbTblSearch(L"layer", choice->layer.c_str(), 0));
  choice->exists = record != nullptr;
  return true;
}

void sendLayerCommand(const LayerChoice& choice) {
  const wchar_t* layer = choice.layer.c_str();
  const wchar_t* colour = choice.colour.c_str();
  if (choice.exists && !choice.colourGiven) {
    acedCommandS(RTSTR, L"layer", RTSTR, L"t", RTSTR, layer, RTSTR, L"m", RTSTR, layer, RTSTR, L"", RTNONE);
  } else if (choice.exists) {
    acedCommandS(RTSTR, L"layer", RTSTR, L"t", RTSTR, layer, RTSTR, L"m", RTSTR, layer, RTSTR, L"c", RTSTR, colour,
                 RTSTR, L"", RTSTR, L"", RTNONE);
  } else {
    acedCommandS(RTSTR, L"layer", RTSTR, L"m", RTSTR, layer, RTSTR, L"c", RTSTR, colour, RTSTR, L"", RTSTR, L"",
                 RTNONE);
  }
}

}  // namespace zyn::entities

// Making the layer of a layer key current: shared by kx_setlay and begin.
#pragma once

#include <string>

#include "adsdef.h"

namespace zyn::entities {

// The layer that the arguments (key [colour] [nil]) name, and how to make it current.
struct LayerChoice {
  std::wstring layer;
  std::wstring colour;  // the given colour, or the definitions' colour of the key
  bool colourGiven = false;
  bool exists = false;  // the drawing has the layer already
};

// False (and nothing looked up) when the first argument is not a string.
bool chooseLayer(const resbuf* args, LayerChoice* choice);

// The layer command that makes the chosen layer current: thawed and made when it exists (with
// the given colour), made with its colour when it does not.
void sendLayerCommand(const LayerChoice& choice);

}  // namespace zyn::entities

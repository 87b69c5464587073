// Filling the store from the drawing, and clearing away temporary entities: pickss and eragrp.
#include <cstdint>
#include <cwchar>
#include <string>

#include "acdbads.h"
#include "acedads.h"
#include "acedcmd.h"
#include "acedss.h"
#include "acedssget.h"
#include "acedtrans.h"
#include "acutads.h"
#include "common/arguments.h"
#include "common/result_buffer_ptr.h"
#include "common/short_node.h"
#include "glayer1.h"
#include "lisp/entities/current_entity.h"
#include "lisp/entities/entities_functions.h"

namespace zyn::entities {

using zyn::common::numberOf;
using zyn::common::stringArgument;
using zyn::common::isNumber;
using zyn::common::isPoint;

namespace {

constexpr double kDefaultHalfSize = 50.0;

bool isHeld(const ads_name set) { return set[0] != 0 || set[1] != 0; }

void release(ads_name set) {
  if (isHeld(set)) acedSSFree(set);
  set[0] = set[1] = 0;
}

// A filter of one text group.
resbuf textFilter(short code, const wchar_t* text) {
  resbuf node{};
  node.restype = code;
  node.resval.rstring = const_cast<wchar_t*>(text);
  return node;
}

// The half-size of the window around the point: the displacement (h, h, 0) of the display seen
// in the UCS.
void windowReach(double halfSize, ads_point reach) {
  const resbuf display = common::shortNode(2);
  const resbuf ucs = common::shortNode(1);
  const ads_point along = {halfSize, halfSize, 0.0};
  if (acedTrans(along, &display, &ucs, 1, reach) != RTNORM) {
    reach[0] = reach[1] = halfSize;
    reach[2] = 0.0;
  }
}

bool sameName(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

bool isViewport(const ads_name entity) {
  const zyn::common::ResbufPtr data(acdbEntGet(entity));
  return data && data->restype == 0 && data->resval.rstring && std::wcscmp(data->resval.rstring, L"VIEWPORT") == 0;
}

// Erases the entities from the marker before the last one (or from the first entity of the
// drawing) up to the last marker.
void eraseSinceMarkers() {
  const resbuf markerFilter = textFilter(2, L"_PSTN");
  ads_name markers = {};
  if (acedSSGet(L"X", nullptr, nullptr, &markerFilter, markers) != RTNORM) return;
  ads_name last = {};
  if (acedSSName(markers, 0, last) == RTNORM) {
    ads_name entity = {};
    const bool started = acedSSName(markers, 1, entity) == RTNORM || acdbEntNext(nullptr, entity) == RTNORM;
    while (started) {
      ads_name next = {};
      const bool more = acdbEntNext(entity, next) == RTNORM;
      if (!isViewport(entity)) acdbEntDel(entity);
      if (sameName(entity, last) || !more) break;
      entity[0] = next[0];
      entity[1] = next[1];
    }
  }
  acedSSFree(markers);
}

void eraseTemporaryLayers() {
  wchar_t expression[] = L"临时*";
  const std::wstring layers = glayer1(expression, nullptr, 0);
  const resbuf layerFilter = textFilter(8, layers.c_str());
  ads_name found = {};
  if (acedSSGet(L"X", nullptr, nullptr, &layerFilter, found) != RTNORM) return;
  acedCommandS(RTSTR, L"highlight", RTSHORT, 0, RTNONE);
  acedCommandS(RTSTR, L"erase", RTPICKS, found, RTSTR, L"", RTNONE);
  acedCommandS(RTSTR, L"highlight", RTSHORT, 1, RTNONE);
  acedSSFree(found);
}

}  // namespace

int lsp_pickss(resbuf* args) {
  if (!isPoint(args)) return RTNORM;
  const double* point = args->resval.rpoint;
  const resbuf* node = args->rbnext;
  double halfSize = 0.0;
  if (isNumber(node) && numberOf(node) != 0.0) {
    halfSize = numberOf(node);
    node = node->rbnext;
  }
  if (halfSize == 0.0) halfSize = kDefaultHalfSize;
  std::wstring layer = L"*";
  if (stringArgument(node) != nullptr) {
    layer = glayer1(node->resval.rstring, nullptr, 0);
    node = node->rbnext;
  }
  int slot = 0;
  if (node && node->restype == RTSHORT) slot = static_cast<signed char>(node->resval.rint & 0xff);
  // The store has the pick set and slots 1 to 9 here; any other number is refused.
  if (slot < 0 || slot >= entities::kSlotCount) return RTNORM;
  entities::EntityStore& s = entities::store();
  std::int64_t* target = slot == 0 ? s.pickSet : s.slots[slot];
  ads_point reach{};
  windowReach(halfSize, reach);
  const double z = args->restype == RT3DPOINT ? point[2] : 0.0;
  const ads_point first = {point[0] - reach[0], point[1] - reach[1], z};
  const ads_point second = {point[0] + reach[0], point[1] + reach[1], z};
  release(target);
  const resbuf filter = textFilter(8, layer.c_str());
  if (acedSSGet(L"C", first, second, &filter, target) != RTNORM) {
    target[0] = target[1] = 0;
    return RTNORM;
  }
  if (slot != 0) s.walk[slot] = 0;
  acedRetName(target, RTPICKS);
  return RTNORM;
}

int lsp_eragrp(resbuf*) {
  eraseSinceMarkers();
  eraseTemporaryLayers();
  return RTNORM;
}

}  // namespace zyn::entities

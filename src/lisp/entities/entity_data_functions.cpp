// Reading and changing groups of the current entity: socas, soclw0 (also soclw) and modent.
#include <cstdint>
#include <vector>

#include "acdbads.h"
#include "acedads.h"
#include "acutads.h"
#include "lisp/entities/current_entity.h"
#include "lisp/entities/entities_functions.h"
#include "lisp/entities/group_classes.h"

namespace zyn::entities {

namespace {

bool codeArgument(const resbuf* node, int* code) {
  if (!node || node->restype != RTSHORT) return false;
  *code = node->resval.rint;
  return true;
}

// A group whose code the class table leaves to the name class gives its value as the host keeps
// it; only true names come back as names.
void returnByValueKind(const resbuf* group) {
  switch (entities::valueKindOf(group->restype)) {
    case ValueKind::Name: acedRetName(group->resval.rlname, RTENAME); break;
    case ValueKind::Text:
      if (group->resval.rstring) acedRetStr(group->resval.rstring);
      break;
    case ValueKind::Point: acedRetPoint(group->resval.rpoint); break;
    case ValueKind::Real: acedRetReal(group->resval.rreal); break;
    case ValueKind::Short: acedRetInt(group->resval.rint); break;
    case ValueKind::Long: acedRetInt(group->resval.rlong); break;
    case ValueKind::Int64: acedRetReal(static_cast<double>(group->resval.mnInt64)); break;
    case ValueKind::Binary:
    case ValueKind::None: break;
  }
}

void returnGroup(const resbuf* group) {
  const int code = group->restype;
  const bool inUcs = entities::store().inUcs;
  switch (entities::classOf(code)) {
    case GroupClass::Text:
      if (group->resval.rstring) acedRetStr(group->resval.rstring);
      return;
    case GroupClass::Point: {
      if (!inUcs || !entities::isConvertedPoint(code)) {
        acedRetPoint(group->resval.rpoint);
        return;
      }
      ads_point seen{};
      entities::pointToUcs(code, group->resval.rpoint, seen);
      acedRetPoint(seen);
      return;
    }
    case GroupClass::Real: {
      const double value = group->resval.rreal;
      acedRetReal(inUcs && entities::isAngle(code) ? entities::angleToUcs(value) : value);
      return;
    }
    case GroupClass::Integer:
      acedRetInt(entities::valueKindOf(code) == ValueKind::Long ? group->resval.rlong : group->resval.rint);
      return;
    case GroupClass::Name: returnByValueKind(group); return;
  }
}

bool isPointValue(const resbuf* value) { return value->restype == RTPOINT || value->restype == RT3DPOINT; }
bool isNumberValue(const resbuf* value) {
  return value->restype == RTSHORT || value->restype == RTLONG || value->restype == RTREAL;
}
double numberValue(const resbuf* value) {
  if (value->restype == RTSHORT) return value->resval.rint;
  if (value->restype == RTLONG) return value->resval.rlong;
  return value->resval.rreal;
}
std::int32_t integerValue(const resbuf* value) {
  if (value->restype == RTSHORT) return value->resval.rint;
  if (value->restype == RTLONG) return value->resval.rlong;
  const double real = value->resval.rreal;
  if (real >= 2147483647.0) return INT32_MAX;
  if (real <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(real);
}

void copyPoint(const ads_point from, ads_point to) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

// A string group of the stored data with the value it had before modent pointed it elsewhere.
struct LentString {
  resbuf* group;
  ACHAR* own;
};

// Writes a value into a group by its value kind; false (group unchanged) when the value does
// not fit the kind.
bool storeByKind(resbuf* group, const resbuf* value, std::vector<LentString>* lent) {
  switch (entities::valueKindOf(group->restype)) {
    case ValueKind::Text:
      if (value->restype != RTSTR || !value->resval.rstring) return false;
      lent->push_back({group, group->resval.rstring});
      group->resval.rstring = value->resval.rstring;
      return true;
    case ValueKind::Point:
      if (!isPointValue(value)) return false;
      copyPoint(value->resval.rpoint, group->resval.rpoint);
      return true;
    case ValueKind::Real:
      if (!isNumberValue(value)) return false;
      group->resval.rreal = numberValue(value);
      return true;
    case ValueKind::Short:
      if (!isNumberValue(value)) return false;
      group->resval.rint = static_cast<short>(integerValue(value));
      return true;
    case ValueKind::Long:
      if (!isNumberValue(value)) return false;
      group->resval.rlong = integerValue(value);
      return true;
    case ValueKind::Int64:
      if (!isNumberValue(value)) return false;
      group->resval.mnInt64 = integerValue(value);
      return true;
    case ValueKind::Name:
      if (value->restype != RTENAME) return false;
      group->resval.rlname[0] = value->resval.rlname[0];
      group->resval.rlname[1] = value->resval.rlname[1];
      return true;
    case ValueKind::Binary:
    case ValueKind::None: return false;
  }
  return false;
}

void modifyGroup(resbuf* group, const resbuf* value, std::vector<LentString>* lent) {
  const int code = group->restype;
  const bool inUcs = entities::store().inUcs;
  switch (entities::classOf(code)) {
    case GroupClass::Real:
      if (value->restype != RTREAL && value->restype != RTSHORT) return;
      group->resval.rreal = value->restype == RTREAL ? value->resval.rreal : value->resval.rint;
      if (inUcs && entities::isAngle(code)) group->resval.rreal = entities::angleFromUcs(group->resval.rreal);
      return;
    case GroupClass::Integer:
      if (!isNumberValue(value)) return;
      if (entities::valueKindOf(code) == ValueKind::Long)
        group->resval.rlong = integerValue(value);
      else
        group->resval.rint = static_cast<short>(integerValue(value));
      return;
    case GroupClass::Point:
      if (!isPointValue(value)) return;
      if (inUcs && entities::isConvertedPoint(code))
        entities::pointFromUcs(code, value->resval.rpoint, group->resval.rpoint);
      else
        copyPoint(value->resval.rpoint, group->resval.rpoint);
      return;
    case GroupClass::Text:
    case GroupClass::Name: storeByKind(group, value, lent); return;
  }
}

// A group the entity lacks that modent may add: linetype, thickness and colour.
resbuf* addedGroup(int code, const resbuf* value) {
  resbuf* group = nullptr;
  if (code == 6 && value->restype == RTSTR && value->resval.rstring) {
    group = acutNewRb(6);
    group->resval.rstring = acutNewString(value->resval.rstring);
  } else if (code == 39 && (value->restype == RTREAL || value->restype == RTSHORT)) {
    group = acutNewRb(39);
    group->resval.rreal = numberValue(value);
  } else if (code == 62 && isNumberValue(value)) {
    group = acutNewRb(62);
    group->resval.rint = static_cast<short>(integerValue(value));
  }
  if (group) group->restype = static_cast<short>(code);
  return group;
}

}  // namespace

int lsp_socas(resbuf* args) {
  int code = 0;
  if (!codeArgument(args, &code)) return RTNORM;
  const resbuf* group = entities::findGroup(entities::store().data, code);
  if (group) returnGroup(group);
  return RTNORM;
}

int lsp_soclw0(resbuf* args) {
  int code = 0;
  if (!codeArgument(args, &code)) return RTNORM;
  entities::EntityStore& s = entities::store();
  resbuf* group = entities::findGroup(s.cursor, code);
  if (!group) {
    // Spent: nothing more until the data is loaded again.
    s.cursor = nullptr;
    return RTNORM;
  }
  returnGroup(group);
  if (group->rbnext) s.cursor = group->rbnext;
  return RTNORM;
}

int lsp_modent(resbuf* args) {
  entities::EntityStore& s = entities::store();
  if (!s.data) return RTNORM;
  std::vector<LentString> lent;
  resbuf* added = nullptr;
  bool addedOnce[3] = {false, false, false};  // 6, 39, 62
  for (const resbuf* pair = args; pair && pair->rbnext; pair = pair->rbnext->rbnext) {
    int code = 0;
    if (!codeArgument(pair, &code) || code == 0) break;
    const resbuf* value = pair->rbnext;
    if (resbuf* group = entities::findGroup(s.data, code)) {
      modifyGroup(group, value, &lent);
      continue;
    }
    const int slot = code == 6 ? 0 : code == 39 ? 1 : code == 62 ? 2 : -1;
    if (slot < 0 || addedOnce[slot]) continue;
    if (resbuf* group = addedGroup(code, value)) {
      group->rbnext = added;
      added = group;
      addedOnce[slot] = true;
    }
  }
  resbuf* tail = added;
  while (tail && tail->rbnext) tail = tail->rbnext;
  if (tail) tail->rbnext = s.data;
  acdbEntMod(added ? added : s.data);
  if (tail) tail->rbnext = nullptr;
  if (added) acutRelRb(added);
  // The stored data owns only its own strings: each one lent out gets its old value back.
  for (auto it = lent.rbegin(); it != lent.rend(); ++it) it->group->resval.rstring = it->own;
  return RTNORM;
}

}  // namespace zyn::entities

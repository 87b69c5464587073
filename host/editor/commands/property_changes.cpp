// The property changes of chprop and change.
#include "editor/commands/property_changes.h"

#include <cmath>
#include <cwctype>

#include "db/entity_names.h"
#include "editor/colours.h"

namespace zyn::editor {

Request PropertyChanges::request() const {
  Editor& ed = cx_.editor();
  Request r;
  r.accept = kReal | kEnter;
  switch (asking_) {
    case Asking::Property:
      r.accept = kEnter;
      if (withElevation_) {
        r.prompt = L"Enter property to change [Color/Elev/LAyer/LType/ltScale/LWeight/Thickness]: ";
        r.keywords = {L"Color", L"Elev", L"LAyer", L"LType", L"ltScale", L"LWeight", L"Thickness"};
      } else {
        r.prompt = L"Enter property to change [Color/LAyer/LType/ltScale/LWeight/Thickness]: ";
        r.keywords = {L"Color", L"LAyer", L"LType", L"ltScale", L"LWeight", L"Thickness"};
      }
      break;
    case Asking::Color:
      r.prompt = L"Enter new color <BYLAYER>: ";
      r.accept = kText | kInteger | kEnter;
      break;
    case Asking::Layer:
      r.prompt = L"Enter new layer name <" + ed.textVariable(L"clayer") + L">: ";
      r.accept = kText | kEnter;
      break;
    case Asking::Linetype:
      r.prompt = L"Enter new linetype name <BYLAYER>: ";
      r.accept = kText | kEnter;
      break;
    case Asking::LinetypeScale:
      r.prompt = L"Specify new linetype scale <1.0000>: ";
      r.positive = true;
      break;
    case Asking::Lineweight:
      // In millimetres; the drawing keeps hundredths.
      r.prompt = L"Enter new lineweight <BYLAYER>: ";
      r.nonNegative = true;
      break;
    case Asking::Thickness: r.prompt = L"Specify new thickness <0.0000>: "; break;
    case Asking::Elevation: r.prompt = L"Specify new elevation <0.0000>: "; break;
  }
  return r;
}

// Changes one group of each entity through entmod, so that the drawing checks the value.
void PropertyChanges::changeAll(const db::Group& g) {
  db::Database& db = cx_.editor().database();
  for (db::ObjectId id : ids_) {
    const db::Object* o = db.get(id);
    if (!o || o->isErased()) continue;
    db::EntityResult r = db::entmod(db, {db::Group(-1, db::HandleRef{o->handle()}), g});
    if (!r.ok()) cx_.message(L"Cannot change the object: " + r.message);
  }
}

// Elevation: the Z of a plane entity's points (lines take it at both ends; polylines in 38).
void PropertyChanges::moveToElevation(double z) {
  db::Database& db = cx_.editor().database();
  for (db::ObjectId id : ids_) {
    const db::Object* o = db.get(id);
    if (!o || o->isErased()) continue;
    db::Groups change{db::Group(-1, db::HandleRef{o->handle()})};
    if (o->type() == L"LWPOLYLINE") {
      change.emplace_back(38, z);
    } else {
      for (int code : {10, 11}) {
        if (o->type() != L"LINE" && code == 11) continue;
        if (const db::Group* g = o->find(code); g && g->point()) {
          Point3 p = *g->point();
          p.z = z;
          change.emplace_back(code, p);
        }
      }
    }
    if (change.size() > 1 && !db::entmod(db, change).ok()) cx_.message(L"Cannot change the elevation of the " + o->type() + L".");
  }
}

void PropertyChanges::takeValue(const Answer& a) {
  Editor& ed = cx_.editor();
  switch (asking_) {
    case Asking::Color: {
      std::optional<int> n = 256;
      if (a.kind == Answer::Integer) n = (a.integer >= 0 && a.integer <= 256) ? std::optional<int>(a.integer) : std::nullopt;
      if (a.kind == Answer::Text) n = colourNumber(a.text);
      if (!n) {
        cx_.message(L"Invalid color.");
        return;
      }
      changeAll(db::Group(62, int32_t(*n)));
      return;
    }
    case Asking::Layer: {
      const std::wstring name = a.kind == Answer::Text ? a.text : ed.textVariable(L"clayer");
      db::ObjectId layer = ed.database().findRecord(db::TableKind::Layer, name);
      if (layer.isNull()) {
        cx_.message(L"Cannot find layer \"" + name + L"\".");
        return;
      }
      changeAll(db::Group(8, ed.database().get(layer)->name()));
      return;
    }
    case Asking::Linetype: {
      std::wstring name = a.kind == Answer::Text ? a.text : L"BYLAYER";
      if (db::sameSymbolName(name, L"BYLAYER") || db::sameSymbolName(name, L"BYBLOCK")) {
        for (wchar_t& c : name) c = wchar_t(std::towupper(c));
      } else {
        db::ObjectId lt = ed.database().findRecord(db::TableKind::Linetype, name);
        if (lt.isNull()) {
          cx_.message(L"Linetype " + name + L" is not loaded.");
          return;
        }
        name = ed.database().get(lt)->name();  // as the table writes it
      }
      changeAll(db::Group(6, name));
      return;
    }
    case Asking::LinetypeScale:
      if (a.kind == Answer::Real) changeAll(db::Group(48, a.real));
      return;
    case Asking::Lineweight:
      changeAll(db::Group(370, int32_t(a.kind == Answer::Real ? std::lround(a.real * 100.0) : -1)));
      return;
    case Asking::Thickness:
      if (a.kind == Answer::Real) changeAll(db::Group(39, a.real));
      return;
    case Asking::Elevation:
      if (a.kind == Answer::Real) moveToElevation(a.real);
      return;
    case Asking::Property: return;
  }
}

bool PropertyChanges::take(const Answer& a) {
  if (asking_ != Asking::Property) {
    takeValue(a);
    asking_ = Asking::Property;
    return true;
  }
  if (a.kind == Answer::Enter) return false;
  if (a.is(L"Color")) asking_ = Asking::Color;
  else if (a.is(L"LAyer")) asking_ = Asking::Layer;
  else if (a.is(L"LType")) asking_ = Asking::Linetype;
  else if (a.is(L"ltScale")) asking_ = Asking::LinetypeScale;
  else if (a.is(L"LWeight")) asking_ = Asking::Lineweight;
  else if (a.is(L"Thickness")) asking_ = Asking::Thickness;
  else if (a.is(L"Elev")) asking_ = Asking::Elevation;
  return true;
}

}  // namespace zyn::editor

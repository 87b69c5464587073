// The layer command: make, set, new, on, off, colour, linetype, freeze, thaw, lock and unlock.
#include <cwctype>

#include "acutads.h"
#include "editor/colours.h"
#include "editor/commands/command_support.h"

namespace zyn::editor {

namespace {

std::vector<std::wstring> splitNames(const std::wstring& list) {
  std::vector<std::wstring> out;
  std::wstring name;
  for (wchar_t c : list + L",") {
    if (c == L',') {
      size_t b = name.find_first_not_of(L' '), e = name.find_last_not_of(L' ');
      if (b != std::wstring::npos) out.push_back(name.substr(b, e - b + 1));
      name.clear();
    } else {
      name += c;
    }
  }
  return out;
}

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(std::towupper(c));
  return s;
}

// The layers a name list names: each name, with wildcards, matched against the table in any case.
std::vector<db::Object*> layersNamed(Editor& ed, const std::wstring& list) {
  db::Database& db = ed.database();
  std::vector<db::Object*> out;
  const db::Object* table = db.get(db.table(db::TableKind::Layer));
  for (const std::wstring& pattern : splitNames(list)) {
    const std::wstring p = upper(pattern);
    for (db::ObjectId id : table->children()) {
      db::Object* layer = db.get(id);
      if (!layer || layer->isErased()) continue;
      if (acutWcMatch(upper(layer->name()).c_str(), p.c_str()) != RTNORM) continue;
      bool seen = false;
      for (db::Object* o : out) seen = seen || o == layer;
      if (!seen) out.push_back(layer);
    }
  }
  return out;
}

int intGroup(const db::Object& o, int code, int fallback) {
  const db::Group* g = o.find(code);
  return g ? int(g->integer()) : fallback;
}

// Changes one group of a layer record, for undo to see.
void setLayerGroup(Editor& ed, db::Object& layer, int code, db::Value value) {
  ed.database().noteChanging(layer);
  layer.set(code, std::move(value));
}

bool isCurrent(Editor& ed, const db::Object& layer) { return db::sameSymbolName(layer.name(), ed.textVariable(L"clayer")); }

db::ObjectId makeLayer(CommandContext& cx, const std::wstring& name) {
  db::Database& db = cx.editor().database();
  if (db::ObjectId id = db.findRecord(db::TableKind::Layer, name); !id.isNull()) return id;
  if (!db::isValidSymbolName(name)) {
    cx.message(L"Invalid layer name.");
    return {};
  }
  std::wstring error;
  db::ObjectId id = db.addRecord(db::TableKind::Layer, name, {}, &error);
  if (id.isNull()) cx.message(L"Cannot make layer \"" + name + L"\": " + error);
  return id;
}

void makeCurrent(CommandContext& cx, db::ObjectId id) {
  Editor& ed = cx.editor();
  db::Object* layer = ed.database().get(id);
  if (intGroup(*layer, 70, 0) & 1) {
    cx.message(L"Cannot set current layer to a frozen layer.");
    return;
  }
  std::string why;
  ed.setVariable(L"clayer", VarValue(layer->name()), &why);
}

CommandTask layerCommand(CommandContext& cx) {
  Editor& ed = cx.editor();
  cx.message(L"Current layer:  \"" + ed.textVariable(L"clayer") + L"\"");
  for (;;) {
    Answer a = co_await cx.ask(L"Enter an option [Make/Set/New/ON/OFF/Color/Ltype/Freeze/Thaw/LOck/Unlock]: ",
                               kEnter, L"Make Set New ON OFF Color Ltype Freeze Thaw LOck Unlock");
    if (a.kind == Answer::Enter) co_return;
    const std::wstring current = ed.textVariable(L"clayer");
    const std::wstring currentDefault = L"<" + current + L">: ";

    if (a.is(L"Make")) {
      const std::wstring prompt = L"Enter name for new layer (becomes the current layer) " + currentDefault;
      Answer n = co_await cx.ask(prompt, kText | kEnter);
      const std::wstring name = n.kind == Answer::Text ? n.text : current;
      db::ObjectId id = makeLayer(cx, name);
      if (!id.isNull()) makeCurrent(cx, id);
      continue;
    }
    if (a.is(L"Set")) {
      Answer n = co_await cx.ask(L"Enter layer name to make current: ", kText | kEnter);
      if (n.kind != Answer::Text) continue;
      db::ObjectId id = ed.database().findRecord(db::TableKind::Layer, n.text);
      if (id.isNull()) {
        cx.message(L"Cannot find layer \"" + n.text + L"\".");
        continue;
      }
      makeCurrent(cx, id);
      continue;
    }
    if (a.is(L"New")) {
      Answer n = co_await cx.ask(L"Enter name list for new layer(s): ", kText | kEnter);
      if (n.kind == Answer::Text)
        for (const std::wstring& name : splitNames(n.text)) makeLayer(cx, name);
      continue;
    }
    if (a.is(L"Color")) {
      Request r;
      r.prompt = L"Enter color name or number (1-255): ";
      r.accept = kText | kInteger;
      Answer c = co_await cx.ask(r);
      std::optional<int> colour = c.kind == Answer::Integer ? std::optional<int>(c.integer) : colourNumber(c.text);
      // A negative number gives the colour and turns the layer off.
      bool off = false;
      if (colour && *colour < 0) off = true, colour = -*colour;
      if (!colour || *colour < 1 || *colour > 255) {
        cx.message(L"Invalid color.");
        continue;
      }
      const std::wstring prompt = L"Enter name list of layer(s) for color " + colourLabel(*colour) + L" " + currentDefault;
      Answer n = co_await cx.ask(prompt, kText | kEnter);
      const std::wstring list = n.kind == Answer::Text ? n.text : current;
      for (db::Object* layer : layersNamed(ed, list)) {
        const bool wasOff = intGroup(*layer, 62, 7) < 0;
        setLayerGroup(ed, *layer, 62, int32_t((off || wasOff) ? -*colour : *colour));
      }
      continue;
    }
    if (a.is(L"Ltype")) {
      Answer t = co_await cx.ask(L"Enter a loaded linetype name <Continuous>: ", kText | kEnter);
      const std::wstring linetype = t.kind == Answer::Text ? t.text : L"Continuous";
      db::ObjectId lt = ed.database().findRecord(db::TableKind::Linetype, linetype);
      if (lt.isNull()) {
        cx.message(L"Linetype " + upper(linetype) + L" not found.  Use the LINETYPE command to load it.");
        continue;
      }
      const std::wstring prompt = L"Enter name list of layer(s) for linetype \"" + ed.database().get(lt)->name() + L"\" " + currentDefault;
      Answer n = co_await cx.ask(prompt, kText | kEnter);
      const std::wstring list = n.kind == Answer::Text ? n.text : current;
      for (db::Object* layer : layersNamed(ed, list)) setLayerGroup(ed, *layer, 6, ed.database().get(lt)->name());
      continue;
    }

    // The options that take a name list and change a flag or the sign of the colour.
    const wchar_t* prompt = L"";
    if (a.is(L"ON")) prompt = L"Enter name list of layer(s) to turn On: ";
    if (a.is(L"OFF")) prompt = L"Enter name list of layer(s) to turn Off: ";
    if (a.is(L"Freeze")) prompt = L"Enter name list of layer(s) to freeze: ";
    if (a.is(L"Thaw")) prompt = L"Enter name list of layer(s) to thaw: ";
    if (a.is(L"LOck")) prompt = L"Enter name list of layer(s) to lock: ";
    if (a.is(L"Unlock")) prompt = L"Enter name list of layer(s) to unlock: ";
    Answer n = co_await cx.ask(prompt, kText | kEnter);
    if (n.kind != Answer::Text) continue;
    std::vector<db::Object*> layers = layersNamed(ed, n.text);
    if (layers.empty()) {
      cx.message(L"No matching layer names found.");
      continue;
    }
    for (db::Object* layer : layers) {
      const int colour = intGroup(*layer, 62, 7);
      const int flags = intGroup(*layer, 70, 0);
      if (a.is(L"ON") && colour < 0) setLayerGroup(ed, *layer, 62, int32_t(-colour));
      if (a.is(L"OFF") && colour > 0) setLayerGroup(ed, *layer, 62, int32_t(-colour));
      if (a.is(L"Freeze")) {
        if (isCurrent(ed, *layer)) {
          cx.message(L"Cannot freeze layer \"" + layer->name() + L"\".  It is the CURRENT layer.");
          continue;
        }
        if (!(flags & 1)) setLayerGroup(ed, *layer, 70, int32_t(flags | 1));
      }
      if (a.is(L"Thaw") && (flags & 1)) setLayerGroup(ed, *layer, 70, int32_t(flags & ~1));
      if (a.is(L"LOck") && !(flags & 4)) setLayerGroup(ed, *layer, 70, int32_t(flags | 4));
      if (a.is(L"Unlock") && (flags & 4)) setLayerGroup(ed, *layer, 70, int32_t(flags & ~4));
    }
  }
}

}  // namespace

ZYN_EDITOR_COMMAND(L"layer", layerCommand);

}  // namespace zyn::editor

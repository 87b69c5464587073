// The layer command: make, set, new, on, off, colour, linetype, freeze, thaw, lock and unlock.
#include <cwctype>

#include "editor/colours.h"
#include "editor/commands/command_support.h"
#include "io/linetype_file.h"

namespace zyn::editor {

namespace {

// The layers a name list names: each name, with wildcards, matched against the table in any case.
std::vector<db::Object*> layersNamed(Editor& ed, const std::wstring& list) {
  db::Database& db = ed.database();
  std::vector<db::Object*> out;
  const db::Object* table = db.get(db.table(db::TableKind::Layer));
  for (const std::wstring& pattern : io::splitNames(list)) {
    for (db::ObjectId id : table->children()) {
      db::Object* layer = db.get(id);
      if (!layer || layer->isErased()) continue;
      if (!io::matchesName(layer->name(), pattern)) continue;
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

// A colour answer: the number (a name or 1..255), and whether it was given negative, which
// turns the layers off too. Nothing for an answer that is no colour.
struct LayerColour {
  int number = 0;
  bool off = false;
};
std::optional<LayerColour> layerColour(const Answer& c) {
  std::optional<int> colour = c.kind == Answer::Integer ? std::optional<int>(c.integer) : colourNumber(c.text);
  if (!colour) return std::nullopt;
  LayerColour out{*colour, false};
  if (out.number < 0) out = {-out.number, true};
  if (out.number < 1 || out.number > 255) return std::nullopt;
  return out;
}

// A layer keeps its colour's sign (off) unless the new colour turns it off.
void setLayersColour(Editor& ed, const std::wstring& list, LayerColour colour) {
  for (db::Object* layer : layersNamed(ed, list)) {
    const bool wasOff = intGroup(*layer, 62, 7) < 0;
    setLayerGroup(ed, *layer, 62, int32_t((colour.off || wasOff) ? -colour.number : colour.number));
  }
}

// The options that take a name list and change a flag or the sign of the colour.
struct FlagOption {
  const wchar_t* keyword;
  const wchar_t* prompt;
};
constexpr FlagOption kFlagOptions[] = {
    {L"ON", L"Enter name list of layer(s) to turn On: "},
    {L"OFF", L"Enter name list of layer(s) to turn Off: "},
    {L"Freeze", L"Enter name list of layer(s) to freeze: "},
    {L"Thaw", L"Enter name list of layer(s) to thaw: "},
    {L"LOck", L"Enter name list of layer(s) to lock: "},
    {L"Unlock", L"Enter name list of layer(s) to unlock: "},
};

const wchar_t* flagPrompt(const Answer& option) {
  for (const FlagOption& f : kFlagOptions)
    if (option.is(f.keyword)) return f.prompt;
  return L"";
}

// Applies a flag option to one layer; the current layer is not frozen.
void changeLayerFlag(CommandContext& cx, const Answer& option, db::Object& layer) {
  Editor& ed = cx.editor();
  const int colour = intGroup(layer, 62, 7);
  const int flags = intGroup(layer, 70, 0);
  if (option.is(L"ON") && colour < 0) setLayerGroup(ed, layer, 62, int32_t(-colour));
  if (option.is(L"OFF") && colour > 0) setLayerGroup(ed, layer, 62, int32_t(-colour));
  if (option.is(L"Freeze")) {
    if (isCurrent(ed, layer)) {
      cx.message(L"Cannot freeze layer \"" + layer.name() + L"\".  It is the CURRENT layer.");
      return;
    }
    if (!(flags & 1)) setLayerGroup(ed, layer, 70, int32_t(flags | 1));
  }
  if (option.is(L"Thaw") && (flags & 1)) setLayerGroup(ed, layer, 70, int32_t(flags & ~1));
  if (option.is(L"LOck") && !(flags & 4)) setLayerGroup(ed, layer, 70, int32_t(flags | 4));
  if (option.is(L"Unlock") && (flags & 4)) setLayerGroup(ed, layer, 70, int32_t(flags & ~4));
}

// Set: an existing layer becomes the current one.
void setCurrentLayer(CommandContext& cx, const std::wstring& name) {
  db::ObjectId id = cx.editor().database().findRecord(db::TableKind::Layer, name);
  if (id.isNull()) {
    cx.message(L"Cannot find layer \"" + name + L"\".");
    return;
  }
  makeCurrent(cx, id);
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
      db::ObjectId id = makeLayer(cx, n.kind == Answer::Text ? n.text : current);
      if (!id.isNull()) makeCurrent(cx, id);
      continue;
    }
    if (a.is(L"Set")) {
      Answer n = co_await cx.ask(L"Enter layer name to make current: ", kText | kEnter);
      if (n.kind == Answer::Text) setCurrentLayer(cx, n.text);
      continue;
    }
    if (a.is(L"New")) {
      Answer n = co_await cx.ask(L"Enter name list for new layer(s): ", kText | kEnter);
      if (n.kind == Answer::Text)
        for (const std::wstring& name : io::splitNames(n.text)) makeLayer(cx, name);
      continue;
    }
    if (a.is(L"Color")) {
      Request r;
      r.prompt = L"Enter color name or number (1-255): ";
      r.accept = kText | kInteger;
      std::optional<LayerColour> colour = layerColour(co_await cx.ask(r));
      if (!colour) {
        cx.message(L"Invalid color.");
        continue;
      }
      const std::wstring prompt = L"Enter name list of layer(s) for color " + colourLabel(colour->number) + L" " + currentDefault;
      Answer n = co_await cx.ask(prompt, kText | kEnter);
      setLayersColour(ed, n.kind == Answer::Text ? n.text : current, *colour);
      continue;
    }
    if (a.is(L"Ltype")) {
      Answer t = co_await cx.ask(L"Enter a loaded linetype name <Continuous>: ", kText | kEnter);
      const std::wstring linetype = t.kind == Answer::Text ? t.text : L"Continuous";
      db::ObjectId lt = ed.database().findRecord(db::TableKind::Linetype, linetype);
      if (lt.isNull()) {
        cx.message(L"Linetype " + upperCase(linetype) + L" not found.  Use the LINETYPE command to load it.");
        continue;
      }
      const std::wstring ltName = ed.database().get(lt)->name();
      const std::wstring prompt = L"Enter name list of layer(s) for linetype \"" + ltName + L"\" " + currentDefault;
      Answer n = co_await cx.ask(prompt, kText | kEnter);
      for (db::Object* layer : layersNamed(ed, n.kind == Answer::Text ? n.text : current))
        setLayerGroup(ed, *layer, 6, ltName);
      continue;
    }

    Answer n = co_await cx.ask(flagPrompt(a), kText | kEnter);
    if (n.kind != Answer::Text) continue;
    std::vector<db::Object*> layers = layersNamed(ed, n.text);
    if (layers.empty()) cx.message(L"No matching layer names found.");
    for (db::Object* layer : layers) changeLayerFlag(cx, a, *layer);
  }
}

}  // namespace

ZYN_EDITOR_COMMAND(L"layer", layerCommand);

}  // namespace zyn::editor

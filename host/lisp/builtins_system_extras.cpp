// Built-ins of the running system that a headless host answers plainly: startapp help getcname
// snvalid vl-bt acad-push-dbmod acad-pop-dbmod atoms-family layoutlist command-s.
#include <algorithm>
#include <variant>

#include "db/entity_data.h"
#include "editor/commands/command_processor.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/builtin_registry.h"
#include "lisp/evaluator.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

void checkOptionalStrings(Args& args) {
  for (size_t i = 0; i < args.size(); ++i)
    if (!args[i].isNil()) args.string(i);
}

// A headless host starts no programs: the refusal is written and nil returned.
Value startappOf(Args& args) {
  args.expect(1, 2);
  checkOptionalStrings(args);
  writeCommandLine(args.interp(), L"\nstartapp: this host starts no programs; \"" + args.string(0) + L"\" was not started.");
  args.interp().services.commandLine().finishLine();
  return Value();
}

// There is no help viewer: the arguments are checked and nothing happens.
Value helpOf(Args& args) {
  args.expect(0, 3);
  checkOptionalStrings(args);
  return Value();
}

// The host's command names are the same in every language: "_NAME" gives "NAME" and "NAME"
// gives "_NAME"; nil for a name that is no command.
Value getcnameOf(Args& args) {
  args.expect(1);
  std::wstring name = upperName(args.string(0));
  bool global = !name.empty() && name[0] == L'_';
  std::wstring bare = global ? name.substr(1) : name;
  if (bare.empty() || !editor::findEditorCommand(bare)) return Value();
  return makeString(global ? bare : L"_" + bare);
}

// (snvalid name [flag]): a symbol-table name of up to 255 characters without control
// characters or < > / \ " : ; ? * , = `; a vertical bar only with flag 1 and not first or last.
Value snvalidOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& name = args.string(0);
  int flag = args.has(1) && !args[1].isNil() ? args.integer(1) : 0;
  if (name.empty()) return Value();
  if ((flag & 1) && name.find(L'|') != std::wstring::npos) {
    if (name.front() == L'|' || name.back() == L'|') return Value();
    std::wstring rest = name;
    std::replace(rest.begin(), rest.end(), L'|', L'A');
    return truth(db::isValidSymbolName(rest));
  }
  return truth(db::isValidSymbolName(name));
}

// (vl-bt): prints the calls in progress, innermost first and numbered from 0. Inside *error*,
// the calls the error unwound follow the handler's own after an ":ERROR-BREAK" line.
Value vlBtOf(Args& args) {
  args.expect(0);
  Interp& interp = args.interp();
  std::wstring text = L"\nBacktrace:";
  int number = 0;
  auto line = [&](const std::wstring& call) { text += L"\n[" + std::to_wstring(number++) + L"] " + call; };
  const int breakDepth = interp.inErrorHandler ? interp.errorBreakDepth : 0;
  for (int d = interp.depth; d > breakDepth; --d) line(callText(interp.frames[size_t(d)]));
  if (interp.inErrorHandler) {
    text += L"\n:ERROR-BREAK";
    for (const std::wstring& call : interp.unwoundCalls) line(call);
    for (int d = breakDepth; d > 0; --d) line(callText(interp.frames[size_t(d)]));
  }
  writeCommandLine(interp, text);
  interp.services.commandLine().finishLine();
  return Value();
}

int dbmodOf(editor::Editor& editor) {
  std::optional<VarValue> v = editor.variable(L"DBMOD");
  if (!v) return 0;
  if (auto* s = std::get_if<short>(&*v)) return *s;
  if (auto* l = std::get_if<int32_t>(&*v)) return *l;
  return 0;
}

Value pushDbmodOf(Args& args) {
  args.expect(0);
  args.interp().dbmodStack.push_back(dbmodOf(args.interp().editor));
  return t();
}

// DBMOD back to the value last pushed; nil when nothing was pushed.
Value popDbmodOf(Args& args) {
  args.expect(0);
  auto& stack = args.interp().dbmodStack;
  if (stack.empty()) return Value();
  int value = stack.back();
  stack.pop_back();
  SystemVariables& vars = args.interp().editor.sysvars();
  if (std::optional<VarInfo> info = vars.info(L"DBMOD"))
    vars.store(L"DBMOD", info->type == VarType::Short ? VarValue(short(value)) : VarValue(int32_t(value)));
  return t();
}

// (atoms-family format [names]): format 0 gives symbols, 1 their names as strings. Without
// names: every symbol that has a value; with them: each name's symbol (or name) when it has a
// value, else nil in its place.
Value atomsFamilyOf(Args& args) {
  args.expect(1, 2);
  int format = args.integer(0);
  if (format != 0 && format != 1) raiseBadValue(L"atoms-family format", args[0]);
  Interp& interp = args.interp();
  auto item = [&](Symbol& s) { return format == 0 ? Value::symbol(&s) : makeString(s.name); };
  ListBuilder out;
  if (args.has(1) && !args[1].isNil()) {
    for (const Value& name : listItems(properList(args, 1))) {
      if (name.type() != Type::Str) raiseBadType(messages::kStringp, name);
      Symbol* s = interp.symbols.find(upperName(name.as<String>()->text));
      out.add(s && !s->value.isNil() ? item(*s) : Value());
    }
    return out.take();
  }
  interp.symbols.forEach([&](Symbol& s) {
    if (!s.value.isNil() && !s.name.empty()) out.add(item(s));
  });
  return out.take();
}

// The 71 group of the layout part (after the AcDbLayout marker; the plot settings before it
// have groups of the same codes).
int64_t tabOrder(const db::Object& layout) {
  bool inLayout = false;
  for (const db::Group& g : layout.body()) {
    if (g.code == 100 && g.str()) inLayout = *g.str() == L"AcDbLayout";
    if (inLayout && g.code == 71) return g.integer();
  }
  return 0;
}

// The layouts of the drawing but Model, in their tab order.
Value layoutlistOf(Args& args) {
  args.expect(0);
  db::Database& d = args.interp().editor.database();
  db::ObjectId layouts = d.dictionaryGet(d.namedObjects(), L"ACAD_LAYOUT");
  const db::Object* dict = d.get(layouts);
  if (!dict) return Value();
  std::vector<std::pair<int64_t, std::wstring>> found;
  const db::Groups& body = dict->body();
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    if (body[i].code != 3 || (body[i + 1].code != 350 && body[i + 1].code != 360)) continue;
    const db::Object* layout = d.byHandle(body[i + 1].handle());
    if (!layout || layout->isErased()) continue;
    const std::wstring& name = *body[i].str();  // the key is the layout's name
    if (db::sameSymbolName(name, L"Model")) continue;
    found.emplace_back(tabOrder(*layout), name);
  }
  std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
  ListBuilder out;
  for (auto& [order, name] : found) out.add(makeString(name));
  return out.take();
}

// command-s runs its whole command at once as command does here (there is no pausing for a
// person in a headless host), so it is command under its own name.
Value commandSOf(Args& args) {
  for (const Builtin& b : builtinRegistry())
    if (b.name == L"COMMAND" && b.fn) return b.fn(args);
  raise(L"no function definition: COMMAND");
}

}  // namespace

ZYN_LISP_BUILTIN(L"startapp", startappOf);
ZYN_LISP_BUILTIN(L"help", helpOf);
ZYN_LISP_BUILTIN(L"getcname", getcnameOf);
ZYN_LISP_BUILTIN(L"snvalid", snvalidOf);
ZYN_LISP_BUILTIN(L"vl-bt", vlBtOf);
ZYN_LISP_BUILTIN(L"acad-push-dbmod", pushDbmodOf);
ZYN_LISP_BUILTIN(L"acad-pop-dbmod", popDbmodOf);
ZYN_LISP_BUILTIN(L"atoms-family", atomsFamilyOf);
ZYN_LISP_BUILTIN(L"layoutlist", layoutlistOf);
ZYN_LISP_BUILTIN(L"command-s", commandSOf);

}  // namespace zyn::lisp

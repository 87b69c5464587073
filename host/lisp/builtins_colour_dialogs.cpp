// The colour dialogs, answered from the input queue as a headless host has no dialog boxes:
// acad_colordlg and acad_truecolordlg. An answer is a colour number (1-255), BYLAYER or
// BYBLOCK (or 256 and 0), a standard colour's name, or for the true-colour dialog "R,G,B";
// Enter (or the end of the input) is the Cancel button and gives nil. An answer that is none of
// these, or BYLAYER or BYBLOCK where the call does not allow them, is refused and asked again.
#include <cwchar>

#include "editor/colours.h"
#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

struct Answer {
  bool cancelled = false;
  int index = -1;   // a colour number
  int32_t rgb = -1; // a true colour, 0xRRGGBB
};

std::optional<int32_t> rgbOf(const std::wstring& text) {
  int r, g, b;
  wchar_t rest;
  if (std::swscanf(text.c_str(), L"%d,%d,%d%lc", &r, &g, &b, &rest) != 3) return std::nullopt;
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return std::nullopt;
  return (r << 16) | (g << 8) | b;
}

Answer ask(Interp& interp, const std::wstring& prompt, bool allowByLayer, bool allowRgb) {
  for (;;) {
    std::optional<editor::InputLine> line = interp.services.askLine(prompt);
    if (!line || line->text.empty()) return {true};
    if (allowRgb)
      if (auto rgb = rgbOf(line->text)) return {false, -1, *rgb};
    std::optional<int> number = editor::colourNumber(line->text);
    if (number && (allowByLayer || (*number != 0 && *number != 256))) return {false, *number};
    writeCommandLine(interp, L"\nNot a colour this dialog offers: " + line->text);
    interp.services.commandLine().finishLine();
  }
}

Value pair(int code, Value v) { return cons(Value::integer(code), std::move(v)); }

// (acad_colordlg colour [allowByLayer]): the colour number chosen, or nil. The buttons of
// BYLAYER and BYBLOCK are off only when the second argument is given as nil.
Value acadColordlgOf(Args& args) {
  args.expect(1, 2);
  int current = args.integer(0);
  bool allowByLayer = !args.has(1) || !args[1].isNil();
  Answer a = ask(args.interp(), L"Colour <" + editor::colourText(current) + L">: ", allowByLayer, false);
  return a.cancelled ? Value() : Value::integer(a.index);
}

// (acad_truecolordlg (62 . n) | (420 . rgb) | (430 . "book$colour") [allowByLayer [layerColour]]):
// ((62 . n)) for a colour number chosen, ((420 . rgb)) for a true colour, nil for Cancel.
Value acadTruecolordlgOf(Args& args) {
  args.expect(1, 3);
  const Value& colour = args.consCell(0);
  if (car(colour).type() != Type::Int) raiseBadType(messages::kConsp, colour);
  int code = car(colour).asInt();
  if (code != 62 && code != 420 && code != 430) raiseBadValue(L"colour", colour);
  bool allowByLayer = !args.has(1) || !args[1].isNil();
  Answer a = ask(args.interp(), L"Colour (number, name or R,G,B): ", allowByLayer, true);
  if (a.cancelled) return Value();
  ListBuilder out;
  if (a.rgb >= 0) out.add(pair(420, Value::integer(a.rgb)));
  else out.add(pair(62, Value::integer(a.index)));
  return out.take();
}

}  // namespace

ZYN_LISP_BUILTIN(L"acad_colordlg", acadColordlgOf);
ZYN_LISP_BUILTIN(L"acad_truecolordlg", acadTruecolordlgOf);

}  // namespace zyn::lisp

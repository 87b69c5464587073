// menucmd: "M=" requests evaluate a DIESEL expression; a headless host has no menus, so every
// other request (showing, hiding or asking the state of a menu item) answers nil.
#include <cmath>
#include <variant>

#include "acfileio.h"
#include "acutads.h"
#include "editor/editor.h"
#include "lisp/builtin.h"
#include "lisp/diesel.h"
#include "lisp/interpreter_impl.h"

namespace zyn::lisp {

namespace {

std::wstring variableText(const VarValue& value) {
  if (auto* s = std::get_if<short>(&value)) return std::to_wstring(*s);
  if (auto* l = std::get_if<int32_t>(&value)) return std::to_wstring(*l);
  if (auto* r = std::get_if<double>(&value)) return diesel::numberText(*r);
  if (auto* p = std::get_if<VarPoint>(&value))
    return diesel::numberText(p->x) + L"," + diesel::numberText(p->y) + L"," + diesel::numberText(p->z);
  return std::get<std::wstring>(value);
}

// DATE (a Julian date) from CDATE (YYYYMMDD.HHMMSSmsec) when the table has no DATE of its own.
std::optional<std::wstring> julianFromCdate(editor::Editor& editor) {
  std::optional<VarValue> cdate = editor.variable(L"CDATE");
  if (!cdate || !std::holds_alternative<double>(*cdate)) return std::nullopt;
  double stamp = std::get<double>(*cdate);
  long long day = static_cast<long long>(std::floor(stamp));
  long long clock = std::llround((stamp - double(day)) * 1e9);  // HHMMSSmmm
  double seconds = double(clock / 10000000) * 3600 + double(clock / 100000 % 100) * 60 +
                   double(clock / 1000 % 100) + double(clock % 1000) / 1000.0;
  double julian = diesel::julianDate(int(day / 10000), int(day / 100 % 100), int(day % 100), seconds);
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.8f", julian);
  return std::wstring(buffer);
}

diesel::Environment environmentOf(editor::Editor& editor) {
  diesel::Environment env;
  env.variable = [&editor](std::wstring_view name) -> std::optional<std::wstring> {
    if (std::optional<VarValue> value = editor.variable(name)) return variableText(*value);
    if (db::sameSymbolName(name, L"DATE")) return julianFromCdate(editor);
    return std::nullopt;
  };
  env.setting = [](std::wstring_view name) -> std::optional<std::wstring> {
    std::wstring value;
    if (!acfsGetEnv(std::wstring(name).c_str(), &value)) return std::nullopt;
    return value;
  };
  env.distanceText = [](double value, int mode, int precision) -> std::optional<std::wstring> {
    if (mode < 1 || mode > 5) return std::nullopt;
    ACHAR buffer[512];
    if (acdbRToS(value, mode, precision, buffer, sizeof buffer / sizeof buffer[0]) != RTNORM) return std::nullopt;
    return std::wstring(buffer);
  };
  return env;
}

Value menucmdOf(Args& args) {
  args.expect(1);
  const std::wstring& request = args.string(0);
  if (request.size() < 2 || std::towupper(request[0]) != L'M' || request[1] != L'=') return Value();
  return makeString(diesel::evaluate(std::wstring_view(request).substr(2), environmentOf(args.interp().editor)));
}

}  // namespace

ZYN_LISP_BUILTIN(L"menucmd", menucmdOf);

}  // namespace zyn::lisp

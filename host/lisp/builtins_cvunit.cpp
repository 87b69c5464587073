// cvunit: converts a number or a point between two units of the units file (acad.unt on the
// support path). nil when the file or either unit is missing or the units measure different
// things.
#include <cstdio>
#include <string>

#include "acedads.h"
#include "acfileio.h"
#include "lisp/builtin.h"
#include "lisp/unit_file.h"
#include "platform/utf8.h"

namespace zyn::lisp {

namespace {

std::optional<UnitFile> loadUnitFile() {
  ACHAR path[4096];
  if (acedFindFile(L"acad.unt", path, sizeof path / sizeof path[0]) != RTNORM) return std::nullopt;
  std::FILE* f = acfsOpen(path, L"rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char chunk[8192];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  std::fclose(f);
  UnitFile file;
  if (!file.parse(fromUtf8(bytes), nullptr)) return std::nullopt;
  return file;
}

Value cvunitOf(Args& args) {
  args.expect(3);
  const Value& value = args[0];
  bool point = value.isCons();
  if (point) {
    long n = listLength(value);
    if (n < 2 || n > 3) raiseBadType(messages::kNumberp, value);
    for (const Value& c : listItems(value))
      if (!c.isNumber()) raiseBadType(messages::kNumberp, value);
  } else if (!value.isNumber()) {
    raiseBadType(messages::kNumberp, value);
  }
  const std::wstring& fromName = args.string(1);
  const std::wstring& toName = args.string(2);
  std::optional<UnitFile> file = loadUnitFile();
  if (!file) return Value();
  auto from = file->find(fromName), to = file->find(toName);
  if (!from || !to) return Value();
  if (!point) {
    auto converted = convertUnits(value.asNumber(), *from, *to);
    return converted ? Value::real(*converted) : Value();
  }
  ListBuilder out;
  for (const Value& c : listItems(value)) {
    auto converted = convertUnits(c.asNumber(), *from, *to);
    if (!converted) return Value();
    out.add(Value::real(*converted));
  }
  return out.take();
}

}  // namespace

ZYN_LISP_BUILTIN(L"cvunit", cvunitOf);

}  // namespace zyn::lisp

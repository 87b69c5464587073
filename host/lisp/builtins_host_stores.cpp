// The host's stores for programs: getcfg and setcfg, and vl-registry-read, -write, -delete and
// -descendents on a registry stand-in. Both live as long as the host, shared by its drawings;
// the host keeps no settings file, so nothing is written to disk.
#include <algorithm>

#include "lisp/builtin.h"
#include "lisp/interpreter_impl.h"
#include "lisp/letter_case.h"

namespace zyn::lisp {

namespace {

// An entry of the configuration is named "AppData/application/section/.../parameter".
bool validConfigName(const std::wstring& name) {
  return name.size() > 8 && toUpper(name.substr(0, 8)) == L"APPDATA/";
}

// (setcfg name value): value, or nil for a name outside AppData.
Value setcfgOf(Args& args) {
  args.expect(2);
  const std::wstring& name = args.string(0);
  const std::wstring& value = args.string(1);
  if (!validConfigName(name)) return Value();
  args.interp().services.stores.config[toUpper(name)] = value;
  return args[1];
}

// (getcfg name): the value setcfg gave it, or nil.
Value getcfgOf(Args& args) {
  args.expect(1);
  const std::wstring& name = args.string(0);
  if (!validConfigName(name)) return Value();
  const auto& config = args.interp().services.stores.config;
  auto it = config.find(toUpper(name));
  return it == config.end() ? Value() : makeString(it->second);
}

// --- the registry stand-in -------------------------------------------------------------------

using Registry = std::map<std::wstring, HostStores::RegistryKey>;

bool isRoot(const std::wstring& upper) {
  static const wchar_t* const roots[] = {L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_CLASSES_ROOT",
                                         L"HKEY_USERS", L"HKEY_CURRENT_CONFIG"};
  return std::any_of(std::begin(roots), std::end(roots), [&](const wchar_t* r) { return upper == r; });
}

// A key's path as its parts, without empty ones; empty when it does not begin at a root key.
std::vector<std::wstring> keyParts(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : path + L"\\") {
    if (c != L'\\') {
      part += c;
      continue;
    }
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  if (parts.empty() || !isRoot(toUpper(parts[0]))) return {};
  return parts;
}

std::wstring joined(const std::vector<std::wstring>& parts, size_t count) {
  std::wstring path;
  for (size_t i = 0; i < count; ++i) path += (i ? L"\\" : L"") + parts[i];
  return path;
}

HostStores::RegistryKey* findKey(Registry& registry, const std::wstring& path) {
  std::vector<std::wstring> parts = keyParts(path);
  if (parts.empty()) return nullptr;
  auto it = registry.find(toUpper(joined(parts, parts.size())));
  return it == registry.end() ? nullptr : &it->second;
}

// The key and the keys above it, made where missing; null for a path outside the root keys.
HostStores::RegistryKey* makeKey(Registry& registry, const std::wstring& path) {
  std::vector<std::wstring> parts = keyParts(path);
  if (parts.empty()) return nullptr;
  HostStores::RegistryKey* key = nullptr;
  for (size_t n = 1; n <= parts.size(); ++n) {
    const std::wstring written = joined(parts, n);
    key = &registry[toUpper(written)];
    if (key->path.empty()) key->path = written;
  }
  return key;
}

bool hasSubkeys(const Registry& registry, const std::wstring& upperPath) {
  auto it = registry.upper_bound(upperPath);
  return it != registry.end() && it->first.compare(0, upperPath.size() + 1, upperPath + L"\\") == 0;
}

// A value name argument: nil or omitted names the key's default value "".
std::wstring valueName(const Args& args, size_t i) { return args.has(i) && !args[i].isNil() ? args.string(i) : L""; }

// (vl-registry-read key [name]): the string or integer stored, or nil.
Value registryReadOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& path = args.string(0);
  const std::wstring name = valueName(args, 1);
  HostStores::RegistryKey* key = findKey(args.interp().services.stores.registry, path);
  if (!key) return Value();
  auto it = key->values.find(toUpper(name));
  if (it == key->values.end()) return Value();
  return it->second.isInteger ? Value::integer(it->second.integer) : makeString(it->second.text);
}

// (vl-registry-write key [name data]): makes the key (and those above it) and stores the data,
// a string or an integer, under the name; the data, or nil for a key outside the root keys.
// Without data the value is the empty string.
Value registryWriteOf(Args& args) {
  args.expect(1, 3);
  const std::wstring& path = args.string(0);
  const std::wstring name = valueName(args, 1);
  HostStores::RegistryValue value{name, false, 0, L""};
  Value answer = makeString(L"");
  if (args.has(2) && !args[2].isNil()) {
    if (args[2].type() == Type::Int) value.isInteger = true, value.integer = args[2].asInt();
    else value.text = args.string(2);
    answer = args[2];
  }
  HostStores::RegistryKey* key = makeKey(args.interp().services.stores.registry, path);
  if (!key) return Value();
  key->values[toUpper(name)] = value;
  return answer;
}

// (vl-registry-delete key [name]): removes the named value, or without a name the key with its
// values (not a key that has keys under it); T, or nil when there was nothing to remove.
Value registryDeleteOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& path = args.string(0);
  Registry& registry = args.interp().services.stores.registry;
  HostStores::RegistryKey* key = findKey(registry, path);
  if (!key) return Value();
  if (args.has(1) && !args[1].isNil()) return truth(key->values.erase(toUpper(args.string(1))) != 0);
  const std::wstring upper = toUpper(key->path);
  if (hasSubkeys(registry, upper) || keyParts(path).size() == 1) return Value();  // a root key stays
  registry.erase(upper);
  return t();
}

// (vl-registry-descendents key [value-names]): the names of the keys just under the key, or with
// value-names those of its values, in alphabetical order; nil for a key that does not exist.
Value registryDescendentsOf(Args& args) {
  args.expect(1, 2);
  const std::wstring& path = args.string(0);
  Registry& registry = args.interp().services.stores.registry;
  HostStores::RegistryKey* key = findKey(registry, path);
  if (!key) return Value();
  std::vector<std::wstring> names;
  if (args.has(1) && !args[1].isNil()) {
    for (const auto& [upper, value] : key->values) names.push_back(value.name);
  } else {
    const std::wstring prefix = toUpper(key->path) + L"\\";
    for (auto it = registry.upper_bound(prefix); it != registry.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
      if (it->first.find(L'\\', prefix.size()) == std::wstring::npos)
        names.push_back(it->second.path.substr(prefix.size()));
  }
  ListBuilder out;
  for (const std::wstring& n : names) out.add(makeString(n));
  return out.take();
}

}  // namespace

ZYN_LISP_BUILTIN(L"setcfg", setcfgOf);
ZYN_LISP_BUILTIN(L"getcfg", getcfgOf);
ZYN_LISP_BUILTIN(L"vl-registry-read", registryReadOf);
ZYN_LISP_BUILTIN(L"vl-registry-write", registryWriteOf);
ZYN_LISP_BUILTIN(L"vl-registry-delete", registryDeleteOf);
ZYN_LISP_BUILTIN(L"vl-registry-descendents", registryDescendentsOf);

}  // namespace zyn::lisp

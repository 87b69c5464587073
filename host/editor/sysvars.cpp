// The system-variable table: lookup, type checks, hooks, and the variables the table computes.
#include "editor/sysvars.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "acutads.h"
#include "editor/cdate_clock.h"
#include "editor/sysvar_table.h"
#include "platform/paths.h"
#include "platform/utf8.h"

namespace zyn {

struct SystemVariables::Impl {
  struct Entry {
    VarDefinition def;
    VarValue value;
    VarHooks hooks;
  };

  explicit Impl(VariableSettings s) : options(std::move(s)) {}

  // Names are ASCII; anything else cannot name a variable and is left as it is, so it misses.
  static std::wstring key(std::wstring_view name) {
    std::wstring k(name);
    for (wchar_t& c : k)
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return k;
  }

  Entry* find(std::wstring_view name) {
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
  }

  std::optional<VarValue> read(std::wstring_view name) { return read(find(name)); }

  static std::optional<VarValue> read(Entry* e) {
    if (!e) return std::nullopt;
    if (!e->hooks.get) return e->value;
    VarValue v = e->hooks.get();
    // A hook that answers with another type is a fault of the hook: the reading fails rather
    // than hand out a value of the wrong kind.
    if (!fits(e->def.type, v)) return std::nullopt;
    return v;
  }

  static bool fits(VarType type, const VarValue& v) {
    switch (type) {
      case VarType::Short: return std::holds_alternative<short>(v);
      case VarType::Long: return std::holds_alternative<int32_t>(v);
      case VarType::Real: return std::holds_alternative<double>(v);
      case VarType::Point2d:
      case VarType::Point3d: return std::holds_alternative<VarPoint>(v);
      case VarType::String: return std::holds_alternative<std::wstring>(v);
    }
    return false;
  }

  const VariableSettings options;
  CdateClock clock;
  std::map<std::wstring, Entry> table;  // in the order of their names, as they are listed
  // The same entries by name for lookups, filled once the table is. Names are ASCII and compared
  // without regard to case: the hash and the comparison fold capitals as they go, so a name is
  // looked up as given, without a folded copy.
  static wchar_t folded(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }
  struct FoldedHash {
    size_t operator()(std::wstring_view s) const noexcept {
      uint64_t h = 14695981039346656037ull;  // FNV-1a
      for (wchar_t c : s) h = (h ^ static_cast<uint32_t>(folded(c))) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };
  struct FoldedEqual {
    bool operator()(std::wstring_view a, std::wstring_view b) const noexcept {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i])) return false;
      return true;
    }
  };
  std::unordered_map<std::wstring_view, Entry*, FoldedHash, FoldedEqual> index;
};

namespace {

std::wstring upper(std::wstring_view name) {
  std::wstring u(name);
  for (wchar_t& c : u)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return u;
}

bool hasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// A support entry in the Windows form the host hands out. An entry given with a drive is
// already in that form and stays as written (only its separators become backslashes); a path
// of this machine is mapped, a relative one taken from the current folder.
std::wstring windowsEntry(const std::string& entry, const VariableSettings& options) {
  if (hasDrive(entry)) {
    std::wstring w = fromUtf8(entry);
    for (wchar_t& c : w)
      if (c == L'/') c = L'\\';
    return w;
  }
  // As written otherwise too: the host adds no trailing backslash of its own.
  return platform::toWindowsPath(entry, options.drives);
}

// acadprefix: every support entry followed by ";", as the host's variable lists them.
std::wstring supportPrefix(const VariableSettings& options) {
  std::wstring text;
  for (const std::string& entry : options.support) {
    if (entry.empty()) continue;
    text += windowsEntry(entry, options);
    text += L';';
  }
  return text;
}

// dwgprefix: the folder of the drawing with its trailing backslash; an untitled drawing lives
// in the current folder.
std::wstring currentFolderPrefix(const VariableSettings& options) {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) return L"";
  std::wstring w = platform::toWindowsPath(cwd.string(), options.drives);
  if (w.empty() || w.back() != L'\\') w += L'\\';
  return w;
}

// tempprefix: the temporary folder in Windows form, with its trailing backslash.
std::wstring tempFolderPrefix(const VariableSettings& options) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return L"";
  std::wstring w = platform::toWindowsPath(temp.string(), options.drives);
  if (w.empty() || w.back() != L'\\') w += L'\\';
  return w;
}

std::wstring loginName() {
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) return fromUtf8(pw->pw_name);
  if (const char* user = std::getenv("USER")) return fromUtf8(user);
  return L"";
}

// platform: the system and the machine, as "Linux 6.1.0 (x86_64)".
std::wstring platformName() {
  utsname u{};
  if (uname(&u) != 0) return L"Linux";
  return fromUtf8(std::string(u.sysname) + " " + u.release + " (" + u.machine + ")");
}

VarPoint pointOf(std::optional<VarValue> v) {
  if (v && std::holds_alternative<VarPoint>(*v)) return std::get<VarPoint>(*v);
  return {};
}
double realOf(std::optional<VarValue> v) {
  if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
  return 0.0;
}

// Why a value does not fit a variable, for the messages of setFromText.
std::string expectation(const VarDefinition& def) {
  switch (def.type) {
    case VarType::Short:
      return "an integer from " + std::to_string(def.min) + " to " + std::to_string(def.max);
    case VarType::Long: return "an integer";
    case VarType::Real: return "a number";
    case VarType::Point2d: return "a point x,y";
    case VarType::Point3d: return "a point x,y or x,y,z";
    case VarType::String: return "a string";
  }
  return "a value";
}

// A resbuf as a value of the variable's type: a short takes a 16-bit integer (or a 32-bit one
// in its range), a real any number, a point a 2D or 3D point, a string a string.
std::optional<VarValue> fromResbuf(const VarDefinition& def, const resbuf& rb) {
  auto integral = [&]() -> std::optional<int64_t> {
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTLONG) return rb.resval.rlong;
    return std::nullopt;
  };
  switch (def.type) {
    case VarType::Short: {
      auto n = integral();
      if (!n || *n < def.min || *n > def.max) return std::nullopt;
      return VarValue(static_cast<short>(*n));
    }
    case VarType::Long: {
      auto n = integral();
      if (!n) return std::nullopt;
      return VarValue(static_cast<int32_t>(*n));
    }
    case VarType::Real: {
      if (auto n = integral()) return VarValue(static_cast<double>(*n));
      if (rb.restype != RTREAL && rb.restype != RTANG && rb.restype != RTORINT) return std::nullopt;
      if (!std::isfinite(rb.resval.rreal)) return std::nullopt;
      return VarValue(rb.resval.rreal);
    }
    case VarType::Point2d:
    case VarType::Point3d: {
      if (rb.restype != RTPOINT && rb.restype != RT3DPOINT) return std::nullopt;
      const bool keepZ = def.type == VarType::Point3d && rb.restype == RT3DPOINT;
      return VarValue(VarPoint{rb.resval.rpoint[X], rb.resval.rpoint[Y], keepZ ? rb.resval.rpoint[Z] : 0.0});
    }
    case VarType::String:
      if (rb.restype != RTSTR || rb.resval.rstring == nullptr) return std::nullopt;
      return VarValue(std::wstring(rb.resval.rstring));
  }
  return std::nullopt;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<int64_t> parseInteger(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

std::optional<double> parseReal(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double d = 0.0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<VarValue> fromText(const VarDefinition& def, std::string_view text) {
  switch (def.type) {
    case VarType::Short: {
      auto n = parseInteger(text);
      if (!n || *n < def.min || *n > def.max) return std::nullopt;
      return VarValue(static_cast<short>(*n));
    }
    case VarType::Long: {
      auto n = parseInteger(text);
      if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
      return VarValue(static_cast<int32_t>(*n));
    }
    case VarType::Real: {
      auto d = parseReal(text);
      if (!d) return std::nullopt;
      return VarValue(*d);
    }
    case VarType::Point2d:
    case VarType::Point3d: {
      double c[3] = {0.0, 0.0, 0.0};
      size_t count = 0;
      std::string_view rest = text;
      while (true) {
        const size_t comma = rest.find(',');
        auto d = parseReal(rest.substr(0, comma));
        if (!d || count == 3) return std::nullopt;
        c[count++] = *d;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      if (count < 2 || (count == 3 && def.type == VarType::Point2d)) return std::nullopt;
      return VarValue(VarPoint{c[0], c[1], c[2]});
    }
    case VarType::String: return VarValue(fromUtf8(text));
  }
  return std::nullopt;
}

}  // namespace

SystemVariables::SystemVariables(VariableSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {
  const VariableSettings& options = impl_->options;
  for (VarDefinition& def : variableDefinitions()) {
    VarValue value = def.value;
    std::wstring name = def.name;
    impl_->table.emplace(std::move(name), Impl::Entry{std::move(def), std::move(value), {}});
  }
  for (auto& [name, entry] : impl_->table) impl_->index.emplace(name, &entry);
  if (options.clock) impl_->clock = CdateClock(*options.clock);
  Impl* impl = impl_.get();
  impl->find(L"cdate")->hooks.get = [impl] { return VarValue(impl->clock.read()); };
  // The support path may be completed after the table is made, so it is read when asked for.
  impl->find(L"acadprefix")->hooks.get = [impl] { return VarValue(supportPrefix(impl->options)); };
  impl->find(L"dwgprefix")->value = currentFolderPrefix(options);
  if (options.screenSize) impl->find(L"screensize")->value = VarPoint{options.screenSize->first, options.screenSize->second, 0.0};
  impl->find(L"date")->hooks.get = [impl] { return VarValue(impl->clock.readJulian()); };
  impl->find(L"millisecs")->hooks.get = [impl] { return VarValue(impl->clock.readMillisecs()); };
  impl->find(L"tempprefix")->value = tempFolderPrefix(options);
  impl->find(L"loginname")->value = loginName();
  impl->find(L"platform")->value = platformName();
  // Model space is the one layout; setting it again is accepted, any other layout refused.
  impl->find(L"ctab")->hooks = {[] { return VarValue(std::wstring(L"Model")); },
                                [](const VarValue& v, std::string* why) {
                                  if (Impl::key(std::get<std::wstring>(v)) == L"model") return true;
                                  if (why) *why = "no such layout";
                                  return false;
                                }};
  // The virtual screen, until the editor keeps its own: the view window, whose width follows
  // the screen's shape.
  auto virtualScreen = [impl](double side) {
    const double h = realOf(impl->read(L"viewsize"));
    const VarPoint screen = pointOf(impl->read(L"screensize"));
    const VarPoint c = pointOf(impl->read(L"viewctr"));
    const double w = screen.y > 0.0 ? h * screen.x / screen.y : h;
    return VarValue(VarPoint{c.x + side * 0.5 * w, c.y + side * 0.5 * h, 0.0});
  };
  impl->find(L"vsmin")->hooks.get = [virtualScreen] { return virtualScreen(-1.0); };
  impl->find(L"vsmax")->hooks.get = [virtualScreen] { return virtualScreen(1.0); };
}

SystemVariables::~SystemVariables() = default;

int SystemVariables::get(std::wstring_view name, resbuf* result) {
  if (result == nullptr) return RTERROR;
  const Impl::Entry* e = impl_->find(name);
  if (!e) return RTERROR;
  std::optional<VarValue> v = impl_->read(name);
  if (!v) return RTERROR;
  switch (e->def.type) {
    case VarType::Short:
      result->restype = RTSHORT;
      result->resval.rint = std::get<short>(*v);
      return RTNORM;
    case VarType::Long:
      result->restype = RTLONG;
      result->resval.rlong = std::get<int32_t>(*v);
      return RTNORM;
    case VarType::Real:
      result->restype = RTREAL;
      result->resval.rreal = std::get<double>(*v);
      return RTNORM;
    case VarType::Point2d:
    case VarType::Point3d: {
      const VarPoint p = std::get<VarPoint>(*v);
      result->restype = e->def.type == VarType::Point2d ? RTPOINT : RT3DPOINT;
      result->resval.rpoint[X] = p.x;
      result->resval.rpoint[Y] = p.y;
      result->resval.rpoint[Z] = e->def.type == VarType::Point2d ? 0.0 : p.z;
      return RTNORM;
    }
    case VarType::String: {
      ACHAR* copy = acutNewString(std::get<std::wstring>(*v).c_str());
      if (copy == nullptr) return RTERROR;
      result->restype = RTSTR;
      result->resval.rstring = copy;
      return RTNORM;
    }
  }
  return RTERROR;
}

int SystemVariables::set(std::wstring_view name, const resbuf* value) {
  Impl::Entry* e = impl_->find(name);
  if (!e || e->def.readOnly || value == nullptr) return RTERROR;
  std::optional<VarValue> v = fromResbuf(e->def, *value);
  if (!v) return RTERROR;
  std::string why;
  if (e->hooks.set && !e->hooks.set(*v, &why)) return RTERROR;
  e->value = std::move(*v);
  return RTNORM;
}

bool SystemVariables::setFromText(std::string_view name, std::string_view text, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  const std::wstring wname = fromUtf8(name);
  Impl::Entry* e = impl_->find(wname);
  const std::string shown = toUtf8(upper(wname));
  if (!e) return fail("unknown system variable " + shown);
  if (e->def.readOnly) return fail("system variable " + shown + " is read-only and cannot be set");
  std::optional<VarValue> v = fromText(e->def, text);
  if (!v)
    return fail("system variable " + shown + " takes " + expectation(e->def) + ", not \"" + std::string(text) + "\"");
  std::string why;
  if (e->hooks.set && !e->hooks.set(*v, &why))
    return fail("system variable " + shown + " refused \"" + std::string(text) + "\"" + (why.empty() ? "" : ": " + why));
  e->value = std::move(*v);
  return true;
}

std::optional<VarInfo> SystemVariables::info(std::wstring_view name) const {
  const Impl::Entry* e = impl_->find(name);
  if (!e) return std::nullopt;
  return VarInfo{upper(e->def.name), e->def.type, e->def.readOnly};
}

std::vector<VarInfo> SystemVariables::list() const {
  std::vector<VarInfo> out;
  for (const auto& [key, e] : impl_->table) out.push_back({upper(e.def.name), e.def.type, e.def.readOnly});
  return out;
}

std::optional<VarValue> SystemVariables::value(std::wstring_view name) { return impl_->read(name); }

bool SystemVariables::store(std::wstring_view name, const VarValue& value) {
  Handle h;
  h.entry_ = impl_->find(name);
  return store(h, value);
}

SystemVariables::Handle SystemVariables::handle(std::wstring_view name) {
  Handle h;
  h.entry_ = impl_->find(name);
  return h;
}

std::optional<VarValue> SystemVariables::value(Handle variable) {
  return Impl::read(static_cast<Impl::Entry*>(variable.entry_));
}

bool SystemVariables::store(Handle variable, const VarValue& value) {
  Impl::Entry* e = static_cast<Impl::Entry*>(variable.entry_);
  if (!e || !Impl::fits(e->def.type, value)) return false;
  e->value = value;
  if (e->def.type == VarType::Point2d) std::get<VarPoint>(e->value).z = 0.0;
  return true;
}

bool SystemVariables::setHooks(std::wstring_view name, VarHooks hooks) {
  Impl::Entry* e = impl_->find(name);
  if (!e) return false;
  e->hooks = std::move(hooks);
  return true;
}

void SystemVariables::setDrawingFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::path file = std::filesystem::absolute(path, ec);
  if (ec) file = path;
  std::wstring folder = platform::toWindowsPath(file.parent_path().string(), impl_->options.drives);
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  impl_->find(L"dwgname")->value = fromUtf8(file.filename().string());
  impl_->find(L"dwgprefix")->value = std::move(folder);
  impl_->find(L"dwgtitled")->value = short(1);
}

bool SystemVariables::checkClock(double value, std::string* error) { return CdateClock::check(value, error); }

}  // namespace zyn

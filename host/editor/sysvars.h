// The system-variable table: name, type, default and read-only flag of every variable.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "adsdef.h"

namespace zyn {

// What the table computes some variables from: the support path (acadprefix) and drive map
// as the host was started with them, and the clock that cdate reads.
struct VariableSettings {
  std::vector<std::string> support;
  std::vector<std::pair<char, std::string>> drives;
  std::optional<double> clock;  // cdate stands still at this value but for ticks
  std::optional<std::pair<double, double>> screenSize;  // the screen in pixels, when set
};

enum class VarType { Short, Long, Real, Point2d, Point3d, String };

struct VarPoint {
  double x = 0.0, y = 0.0, z = 0.0;  // z is 0 for a 2D point
  bool operator==(const VarPoint&) const = default;
};

// A value of the table: short, long, real, point (2D or 3D) or string, as the variable's type says.
using VarValue = std::variant<short, int32_t, double, VarPoint, std::wstring>;

// What the editor attaches to a variable whose value lives elsewhere (extmin from the drawing,
// clayer from the layer table). Either part may be empty.
struct VarHooks {
  // The current value, of the variable's type; replaces the stored value on every reading.
  std::function<VarValue()> get;
  // Called with a value that passed the type and range checks: false refuses it (with a
  // reason in *why when there is one); true accepts it, and the table keeps it as well.
  std::function<bool(const VarValue& value, std::string* why)> set;
};

struct VarInfo {
  std::wstring name;  // upper case, as the host lists variables
  VarType type;
  bool readOnly;
};

class SystemVariables {
 public:
  explicit SystemVariables(VariableSettings settings);
  ~SystemVariables();

  // acedGetVar: RTNORM and the value (a string in host memory, freed with acdbFree), or
  // RTERROR for an unknown name.
  int get(std::wstring_view name, resbuf* result);
  // acedSetVar: RTNORM, or RTERROR for an unknown or read-only name or a value of the wrong type.
  int set(std::wstring_view name, const resbuf* value);
  // --set VAR=VALUE: the text read as the variable's type; false with a message a person can act on.
  bool setFromText(std::string_view name, std::string_view text, std::string* error);

  // Host-internal access. Names are case-insensitive everywhere.
  std::optional<VarInfo> info(std::wstring_view name) const;
  std::vector<VarInfo> list() const;  // sorted by name
  // The current value (a reading: cdate ticks under a fixed clock), or nothing for an unknown name.
  std::optional<VarValue> value(std::wstring_view name);
  // Stores a value of the variable's type without the read-only check or the set hook: the
  // editor keeps viewsize, extmin, ucsorg, ... current this way. False on an unknown name or
  // a value of another type.
  bool store(std::wstring_view name, const VarValue& value);
  // A variable found once by name and then read or stored without looking for it again (a
  // command reads cmdecho and stores lastpoint at every point); valid as long as the table.
  // Empty for an unknown name.
  class Handle {
   public:
    Handle() = default;
    explicit operator bool() const { return entry_ != nullptr; }

   private:
    friend class SystemVariables;
    void* entry_ = nullptr;
  };
  Handle handle(std::wstring_view name);
  // As value and store by name; nothing and false for an empty handle.
  std::optional<VarValue> value(Handle variable);
  bool store(Handle variable, const VarValue& value);

  // Attaches hooks to a variable (replacing earlier ones). False on an unknown name.
  bool setHooks(std::wstring_view name, VarHooks hooks);

  // The drawing now comes from this file (a path of this machine): dwgname, dwgprefix (its
  // folder in Windows form) and dwgtitled follow it.
  void setDrawingFile(const std::string& path);

  // Checks a --clock value (YYYYMMDD.HHMMSScc read as a number): false with a message when it
  // names no real date and time.
  static bool checkClock(double value, std::string* error);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zyn

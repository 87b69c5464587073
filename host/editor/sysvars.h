// The system-variable table: name, type, default and read-only flag of every variable.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "adsdef.h"

namespace zyn {

struct HostOptions;

class SystemVariables {
 public:
  explicit SystemVariables(const HostOptions& options);
  ~SystemVariables();

  // acedGetVar: RTNORM and the value (a string in host memory, freed with acdbFree), or
  // RTERROR for an unknown name.
  int get(std::wstring_view name, resbuf* result);
  // acedSetVar: RTNORM, or RTERROR for an unknown or read-only name or a value of the wrong type.
  int set(std::wstring_view name, const resbuf* value);
  // --set VAR=VALUE: the text read as the variable's type; false with a message a person can act on.
  bool setFromText(std::string_view name, std::string_view text, std::string* error);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zyn

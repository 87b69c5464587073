// The host's runtime: class descriptors, the system registry with its dynamic linker and
// command stack, the empty resource instance, and acrx_abort.
#include "api/runtime_registry.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "api/command_registry.h"
#include "api/host.h"
#include "api/wide_format.h"
#include "platform/utf8.h"

// --- class descriptors ------------------------------------------------------------------------

AcRxClass::AcRxClass(const ACHAR* name, AcRxClass* parent, const ACHAR* dxfName)
    : name_(name), parent_(parent), dxfName_(dxfName) {}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  if (other == nullptr) return false;
  for (const AcRxClass* c = this; c != nullptr; c = c->parent_)
    if (c == other) return true;
  return false;
}

AcRxClass* AcRxObject::desc() {
  static AcRxClass cls(L"AcRxObject", nullptr);
  return &cls;
}
AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }
bool AcRxObject::isKindOf(const AcRxClass* classDesc) const { return isA()->isDerivedFrom(classDesc); }

// The run-time class of a class derived straight from AcRxObject, and isA giving it.
#define ZYN_RX_CLASS(CLASS)                                   \
  AcRxClass* CLASS::desc() {                                  \
    static AcRxClass cls(L"" #CLASS, AcRxObject::desc());     \
    return &cls;                                              \
  }                                                           \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }

ZYN_RX_CLASS(AcRxClass)

ZYN_RX_CLASS(AcRxDictionary)
AcRxObject* AcRxDictionary::at(const ACHAR*) const { return nullptr; }

ZYN_RX_CLASS(AcRxDynamicLinker)

ZYN_RX_CLASS(AcEdCommandStack)
#undef ZYN_RX_CLASS

const AcRxResourceInstance& AcRxResourceInstance::empty() {
  static const AcRxResourceInstance instance;
  return instance;
}

// --- the runtime's state ----------------------------------------------------------------------

namespace {

using zyn::CommandGroup;
using zyn::Runtime;

bool sameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  auto fold = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

Runtime& runtime() { return zyn::Host::get().runtime(); }

CommandGroup* findGroup(std::wstring_view name) {
  for (CommandGroup& g : runtime().groups)
    if (sameName(g.name, name)) return &g;
  return nullptr;
}

bool usable(const ACHAR* s) { return s != nullptr && s[0] != L'\0'; }

}  // namespace

AcRxDictionary* acrxSysRegistry() { return &runtime().registry; }

// --- the dynamic linker -----------------------------------------------------------------------

bool AcRxDynamicLinker::unlockApplication(void* appId) const {
  if (appId == nullptr) return false;
  runtime().apps[appId].unlocked = true;
  return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) const {
  if (appId == nullptr) return false;
  runtime().apps[appId].unlocked = false;
  return true;
}

// A module is locked (cannot be unloaded) until it unlocks itself.
bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* name) const {
  zyn::Host* host = zyn::Host::current();
  if (host == nullptr || name == nullptr) return false;
  const std::wstring wanted(name);
  for (const auto& module : host->modules()) {
    const std::wstring file = zyn::fromUtf8(module->name);
    const std::wstring stem = file.substr(0, file.rfind(L'.'));
    if (module->unloaded || (!sameName(file, wanted) && !sameName(stem, wanted))) continue;
    auto it = host->runtime().apps.find(module->appId());
    return it == host->runtime().apps.end() || !it->second.unlocked;
  }
  return false;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const {
  if (appId == nullptr) return false;
  runtime().apps[appId].mdiAware = true;
  return true;
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
  if (appId == nullptr) return false;
  runtime().apps[appId].mdiAware = false;
  return true;
}

// --- the command stack ------------------------------------------------------------------------

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, int commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext*, int,
                                               const AcRxResourceInstance&, AcEdCommand** cmdPtrRet) {
  // This host keeps no command objects of its own to hand out.
  if (cmdPtrRet != nullptr) *cmdPtrRet = nullptr;
  if (!usable(cmdGroupName) || !usable(cmdGlobalName) || functionAddr == nullptr) return Acad::eInvalidInput;
  const std::wstring local = usable(cmdLocalName) ? cmdLocalName : cmdGlobalName;
  CommandGroup* group = findGroup(cmdGroupName);
  if (group != nullptr) {
    for (const zyn::RegisteredCommand& c : group->commands)
      if (sameName(c.globalName, cmdGlobalName) || sameName(c.localName, local)) return Acad::eDuplicateKey;
  } else {
    runtime().groups.push_back({cmdGroupName, {}});
    group = &runtime().groups.back();
  }
  group->commands.push_back({cmdGroupName, cmdGlobalName, local, commandFlags, functionAddr});
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) {
  if (!usable(cmdGroupName) || !usable(cmdGlobalName)) return Acad::eInvalidInput;
  CommandGroup* group = findGroup(cmdGroupName);
  if (group == nullptr) return Acad::eKeyNotFound;
  auto& cmds = group->commands;
  for (auto it = cmds.begin(); it != cmds.end(); ++it) {
    if (!sameName(it->globalName, cmdGlobalName)) continue;
    cmds.erase(it);
    return Acad::eOk;
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName) {
  if (!usable(groupName)) return Acad::eInvalidInput;
  auto& groups = runtime().groups;
  for (auto it = groups.begin(); it != groups.end(); ++it) {
    if (!sameName(it->name, groupName)) continue;
    groups.erase(it);
    return Acad::eOk;
  }
  return Acad::eKeyNotFound;
}

// --- acrx_abort -------------------------------------------------------------------------------

void acrx_abort(const ACHAR* format, ...) {
  std::wstring message = L"acrx_abort";
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    message = zyn::formatWide(format, args);
    va_end(args);
  }
  std::cout.flush();
  std::fflush(nullptr);
  std::string text = zyn::toUtf8(message);
  if (text.empty() || text.back() != '\n') text += '\n';
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  // The host is in a state it cannot go on from: no destructors, no further module code.
  std::_Exit(EXIT_FAILURE);
}

// --- host-internal views ----------------------------------------------------------------------

namespace zyn {

AppRegistration appRegistration(const void* appId) {
  auto it = runtime().apps.find(appId);
  return it == runtime().apps.end() ? AppRegistration{} : it->second;
}

AcRxObject* replaceSystemRegistryEntry(const ACHAR* key, AcRxObject* entry) {
  if (key == nullptr) return nullptr;
  auto& entries = runtime().registry.entries;
  AcRxObject* old = nullptr;
  if (auto it = entries.find(key); it != entries.end()) {
    old = it->second;
    entries.erase(it);
  }
  if (entry != nullptr) entries[key] = entry;
  return old;
}

AcRxObject* SystemRegistry::at(const ACHAR* key) const {
  if (key == nullptr) return nullptr;
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : it->second;
}

Runtime::Runtime() { reset(); }

void Runtime::reset() {
  registry.entries = {{L"DynamicLinker", &linker}, {L"ACAD_REGISTERED_COMMANDS", &commandStack}};
  apps.clear();
  groups.clear();
}

std::optional<RegisteredCommand> lookupRegisteredCommand(std::wstring_view name) {
  return lookupRegisteredCommand(runtime(), name);
}

std::optional<RegisteredCommand> lookupRegisteredCommand(const Runtime& state, std::wstring_view name) {
  // "_NAME" is the global name whatever the language of the local names.
  const bool globalOnly = !name.empty() && name.front() == L'_';
  if (globalOnly) name.remove_prefix(1);
  if (name.empty()) return std::nullopt;
  auto& groups = state.groups;
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
    for (const RegisteredCommand& c : g->commands) {
      if (sameName(c.globalName, name) || (!globalOnly && sameName(c.localName, name))) return c;
    }
  }
  return std::nullopt;
}

AcRxFunctionPtr findRegisteredCommand(std::wstring_view name) {
  auto c = lookupRegisteredCommand(name);
  return c ? c->function : nullptr;
}

std::vector<RegisteredCommand> registeredCommands() {
  std::vector<RegisteredCommand> out;
  auto& groups = runtime().groups;
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) out.insert(out.end(), g->commands.begin(), g->commands.end());
  return out;
}

}  // namespace zyn

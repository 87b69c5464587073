// The module's messages: initialisation through the dynamic linker, the command group with its
// Hello command, unloading, and the API version the module reports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "api/command_registry.h"
#include "api/host.h"
#include "api/runtime_registry.h"
#include "rxregsvc.h"
#include "test_support.h"

namespace {

// Puts an entry in the system registry for the test's duration.
class RegistryEntry {
 public:
  RegistryEntry(const ACHAR* key, AcRxObject* entry)
      : key_(key), previous_(zyn::replaceSystemRegistryEntry(key, entry)) {}
  ~RegistryEntry() { zyn::replaceSystemRegistryEntry(key_, previous_); }

 private:
  const ACHAR* key_;
  AcRxObject* previous_;
};

// A stand-in of another class: the frame must not call it, whatever it offers.
class ForeignLinker : public AcRxDynamicLinker {
 public:
  AcRxClass* isA() const override { return AcRxObject::desc(); }
  bool unlockApplication(void*) const override { return ++calls, true; }
  bool registerAppMDIAware(void*) const override { return ++calls, true; }
  mutable int calls = 0;
};

class ForeignCommandStack : public AcEdCommandStack {
 public:
  AcRxClass* isA() const override { return AcRxObject::desc(); }
  Acad::ErrorStatus addCommand(const ACHAR*, const ACHAR*, const ACHAR*, int, AcRxFunctionPtr,
                               AcEdUIContext*, int, const AcRxResourceInstance&, AcEdCommand**) override {
    ++calls;
    return Acad::eOk;
  }
  Acad::ErrorStatus removeGroup(const ACHAR*) override { return ++calls, Acad::eOk; }
  int calls = 0;
};

TEST(Lifecycle, InitialisationUnlocksAndRegistersMdiAware) {
  zyn::test::ModuleHost host;
  ASSERT_NE(host.module(), nullptr);
  const zyn::AppRegistration registration = zyn::appRegistration(host.module()->appId());
  EXPECT_TRUE(registration.unlocked) << "the module can be unloaded";
  EXPECT_TRUE(registration.mdiAware);
}

TEST(Lifecycle, InitialisationAddsTheCommandGroup) {
  zyn::test::ModuleHost host;
  const std::optional<zyn::RegisteredCommand> hello = zyn::lookupRegisteredCommand(L"hello");
  ASSERT_TRUE(hello.has_value());
  EXPECT_EQ(hello->group, L"KxR14ccc");
  EXPECT_EQ(hello->globalName, L"Hello");
  EXPECT_EQ(hello->localName, L"Hello");
  EXPECT_EQ(hello->flags, ACRX_CMD_MODAL);
}

TEST(Lifecycle, UnloadingRemovesTheCommandGroup) {
  zyn::test::ModuleHost host;
  ASSERT_NE(host.module(), nullptr);
  ASSERT_NE(zyn::findRegisteredCommand(L"Hello"), nullptr);
  host->unloadModule(*host.module());
  EXPECT_EQ(zyn::findRegisteredCommand(L"Hello"), nullptr);
}

// Each host has a runtime of its own, so the registry is changed between starting the host and
// loading the module.
zyn::LoadedModule* loadModule(zyn::test::ModuleHost& host) {
  std::string error;
  zyn::LoadedModule* module = host->loadModule(ZYN_MODULE_PATH, &error);
  EXPECT_NE(module, nullptr) << error;
  return module;
}

TEST(Lifecycle, ARegistryEntryOfAnotherClassIsSkipped) {
  zyn::test::ModuleHost host(zyn::test::quietOptions(), /*loadModule=*/false);
  ForeignLinker linker;
  ForeignCommandStack stack;
  RegistryEntry linkerEntry(L"DynamicLinker", &linker);
  RegistryEntry stackEntry(L"ACAD_REGISTERED_COMMANDS", &stack);
  zyn::LoadedModule* module = loadModule(host);
  ASSERT_NE(module, nullptr);
  host->unloadModule(*module);
  EXPECT_EQ(linker.calls, 0);
  EXPECT_EQ(stack.calls, 0);
}

TEST(Lifecycle, AMissingRegistryEntryIsSkipped) {
  zyn::test::ModuleHost host(zyn::test::quietOptions(), /*loadModule=*/false);
  RegistryEntry noLinker(L"DynamicLinker", nullptr);
  RegistryEntry noStack(L"ACAD_REGISTERED_COMMANDS", nullptr);
  zyn::LoadedModule* module = loadModule(host);
  ASSERT_NE(module, nullptr);
  EXPECT_FALSE(zyn::appRegistration(module->appId()).unlocked);
  EXPECT_FALSE(zyn::appRegistration(module->appId()).mdiAware);
  EXPECT_EQ(zyn::findRegisteredCommand(L"Hello"), nullptr);
  // The drawing-load step does not depend on either: the names are registered all the same.
  EXPECT_EQ(host.eval1(R"((kx_strlen "abc"))"), "3");
  host->unloadModule(*module);
}

// The Hello command's greeting with the root folder: tests/scenarios/files_product_folders.lsp.

TEST(Lifecycle, EveryMessageAnswersOk) {
  zyn::test::ModuleHost host;
  ASSERT_NE(host.module(), nullptr);
  for (AcRx::AppMsgCode msg : {AcRx::kNullMsg, AcRx::kUnloadDwgMsg, AcRx::kCfgMsg, AcRx::kQuitMsg,
                               AcRx::kSaveMsg, AcRx::kLoadDwgMsg})
    EXPECT_EQ(host->send(*host.module(), msg), AcRx::kRetOK) << "message " << msg;
}

TEST(Lifecycle, ReportsTheApiVersion) {
  zyn::test::ModuleHost host;
  ASSERT_NE(host.module(), nullptr);
  auto version = reinterpret_cast<int (*)()>(dlsym(host.module()->handle, "acrxGetApiVersion"));
  ASSERT_NE(version, nullptr) << "exported under its plain name";
  EXPECT_EQ(version(), 0x190000) << "the host's 25.0 interface";
}

}  // namespace

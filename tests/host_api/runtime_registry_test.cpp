// The runtime: class descriptors, the system registry, the dynamic linker and the command stack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "api/command_registry.h"
#include "api/host.h"
#include "api/runtime_registry.h"
#include "rxregsvc.h"
#include "test_support.h"

namespace {

// Each host has its own runtime: the tests work on that of a host of their own.
class Runtime : public ::testing::Test {
 protected:
  zyn::Host host{zyn::test::quietOptions()};
};

void commandA() {}
void commandB() {}

TEST_F(Runtime, ClassDescriptorsFormAHierarchy) {
  AcRxClass derived(L"TestLinker", AcRxDynamicLinker::desc(), L"TESTLINKER");
  EXPECT_TRUE(derived.isDerivedFrom(&derived)) << "a class derives from itself";
  EXPECT_TRUE(derived.isDerivedFrom(AcRxDynamicLinker::desc())) << "from its parent";
  EXPECT_TRUE(derived.isDerivedFrom(AcRxObject::desc())) << "and from the root";
  EXPECT_FALSE(derived.isDerivedFrom(AcEdCommandStack::desc())) << "not from a sibling";
  EXPECT_FALSE(AcRxDynamicLinker::desc()->isDerivedFrom(&derived)) << "nor does a parent derive from a child";
  EXPECT_FALSE(derived.isDerivedFrom(nullptr));
  EXPECT_STREQ(derived.dxfName(), L"TESTLINKER");
  EXPECT_STREQ(AcRxDynamicLinker::desc()->name(), L"AcRxDynamicLinker");
  EXPECT_EQ(derived.isA(), AcRxClass::desc()) << "a descriptor is itself an AcRxClass";
}

TEST_F(Runtime, RegistryHoldsTheLinkerAndTheCommandStack) {
  AcRxDictionary* registry = acrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  AcRxObject* linker = registry->at(L"DynamicLinker");
  AcRxObject* stack = registry->at(L"ACAD_REGISTERED_COMMANDS");
  ASSERT_NE(linker, nullptr);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(linker->isA(), AcRxDynamicLinker::desc());
  EXPECT_EQ(stack->isA(), AcEdCommandStack::desc());
  EXPECT_TRUE(stack->isKindOf(AcRxObject::desc()));
  EXPECT_FALSE(stack->isKindOf(AcRxDynamicLinker::desc()));
  EXPECT_EQ(registry->at(L"NoSuchEntry"), nullptr);
  EXPECT_EQ(registry->at(nullptr), nullptr);
}

TEST_F(Runtime, LinkerRecordsUnlockAndMdiAwareness) {
  auto* linker = static_cast<AcRxDynamicLinker*>(acrxSysRegistry()->at(L"DynamicLinker"));
  int app = 0;
  EXPECT_FALSE(zyn::appRegistration(&app).unlocked) << "a module is locked until it unlocks itself";
  EXPECT_TRUE(linker->unlockApplication(&app));
  EXPECT_TRUE(linker->registerAppMDIAware(&app));
  EXPECT_TRUE(zyn::appRegistration(&app).unlocked);
  EXPECT_TRUE(zyn::appRegistration(&app).mdiAware);
  EXPECT_TRUE(linker->registerAppNotMDIAware(&app));
  EXPECT_FALSE(zyn::appRegistration(&app).mdiAware);
  EXPECT_TRUE(linker->lockApplication(&app));
  EXPECT_FALSE(zyn::appRegistration(&app).unlocked);
  EXPECT_FALSE(linker->unlockApplication(nullptr)) << "no application without an id";
}

TEST_F(Runtime, CommandStackAddsFindsAndRemovesGroups) {
  auto* stack = static_cast<AcEdCommandStack*>(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
  EXPECT_EQ(stack->addCommand(L"G1", L"CmdA", L"LocA", ACRX_CMD_MODAL, commandA), Acad::eOk);
  EXPECT_EQ(stack->addCommand(L"G1", L"CMDA", L"Other", ACRX_CMD_MODAL, commandB), Acad::eDuplicateKey)
      << "a global name twice in one group, in any letter case";
  EXPECT_EQ(stack->addCommand(L"G1", L"Other", L"loca", ACRX_CMD_MODAL, commandB), Acad::eDuplicateKey)
      << "a local name twice in one group";
  EXPECT_EQ(stack->addCommand(L"G1", L"", L"X", 0, commandB), Acad::eInvalidInput) << "a command needs a name";
  EXPECT_EQ(stack->addCommand(L"G1", L"X", L"X", 0, nullptr), Acad::eInvalidInput) << "and a function";

  EXPECT_EQ(zyn::findRegisteredCommand(L"cmda"), &commandA) << "global name, any case";
  EXPECT_EQ(zyn::findRegisteredCommand(L"LOCA"), &commandA) << "local name, any case";
  EXPECT_EQ(zyn::findRegisteredCommand(L"_CmdA"), &commandA) << "_ and the global name";
  EXPECT_EQ(zyn::findRegisteredCommand(L"_LocA"), nullptr) << "_ takes global names only";
  EXPECT_EQ(zyn::findRegisteredCommand(L"CmdB"), nullptr);

  EXPECT_EQ(stack->addCommand(L"G2", L"CmdA", L"CmdA", ACRX_CMD_TRANSPARENT, commandB), Acad::eOk)
      << "the same name in another group";
  EXPECT_EQ(zyn::findRegisteredCommand(L"CmdA"), &commandB) << "the group added last is searched first";
  auto entry = zyn::lookupRegisteredCommand(L"CmdA");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->group, L"G2");
  EXPECT_EQ(entry->flags, ACRX_CMD_TRANSPARENT);
  EXPECT_EQ(zyn::registeredCommands().size(), 2u);

  EXPECT_EQ(stack->removeGroup(L"g2"), Acad::eOk) << "group names in any case";
  EXPECT_EQ(zyn::findRegisteredCommand(L"CmdA"), &commandA) << "the first group's command shows again";
  EXPECT_EQ(stack->removeGroup(L"G1"), Acad::eOk);
  EXPECT_EQ(zyn::findRegisteredCommand(L"CmdA"), nullptr);
  EXPECT_EQ(stack->removeGroup(L"G1"), Acad::eKeyNotFound) << "nothing left to remove";
  EXPECT_TRUE(zyn::registeredCommands().empty());
}

TEST_F(Runtime, RemoveCmdTakesOneCommand) {
  auto* stack = static_cast<AcEdCommandStack*>(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
  ASSERT_EQ(stack->addCommand(L"G", L"A", L"A", 0, commandA), Acad::eOk);
  ASSERT_EQ(stack->addCommand(L"G", L"B", L"B", 0, commandB), Acad::eOk);
  EXPECT_EQ(stack->removeCmd(L"G", L"a"), Acad::eOk);
  EXPECT_EQ(zyn::findRegisteredCommand(L"A"), nullptr);
  EXPECT_EQ(zyn::findRegisteredCommand(L"B"), &commandB);
  EXPECT_EQ(stack->removeCmd(L"G", L"A"), Acad::eKeyNotFound);
}

TEST_F(Runtime, RegistryEntriesCanBeTakenAwayAndPutBack) {
  AcRxObject* linker = zyn::replaceSystemRegistryEntry(L"DynamicLinker", nullptr);
  ASSERT_NE(linker, nullptr);
  EXPECT_EQ(acrxSysRegistry()->at(L"DynamicLinker"), nullptr);
  EXPECT_EQ(zyn::replaceSystemRegistryEntry(L"DynamicLinker", linker), nullptr);
  EXPECT_EQ(acrxSysRegistry()->at(L"DynamicLinker"), linker);
}

// The module's start-up through the registry: with both entries present it unlocks itself,
// registers MDI-aware and adds its command; an entry that is missing or of the wrong class is
// skipped, and the rest goes on.
TEST_F(Runtime, ModuleStartUpUsesWhatTheRegistryOffers) {
  {
    zyn::test::ModuleHost host;
    ASSERT_NE(host.module(), nullptr);
    EXPECT_TRUE(zyn::appRegistration(host.module()->appId()).unlocked);
    EXPECT_TRUE(zyn::appRegistration(host.module()->appId()).mdiAware);
    EXPECT_NE(zyn::findRegisteredCommand(L"HELLO"), nullptr);
    auto* linker = static_cast<AcRxDynamicLinker*>(acrxSysRegistry()->at(L"DynamicLinker"));
    EXPECT_FALSE(linker->isApplicationLocked(L"ZYN3_KERNAL")) << "unlocked; named without its ending, any case";
    linker->lockApplication(host.module()->appId());
    EXPECT_TRUE(linker->isApplicationLocked(L"zyn3_kernal.so")) << "locked again; named by its file";
    EXPECT_FALSE(linker->isApplicationLocked(L"nosuchmodule")) << "an unknown module is not locked";
    host->unloadModule(*host.module());
    EXPECT_EQ(zyn::findRegisteredCommand(L"HELLO"), nullptr) << "unloading removes the group";
  }
  {
    // Each host has a runtime of its own, so the registry is changed after it starts and
    // before the module loads.
    zyn::test::ModuleHost host(zyn::test::quietOptions(), false);
    AcRxObject* linker = zyn::replaceSystemRegistryEntry(L"DynamicLinker", nullptr);
    std::string error;
    zyn::LoadedModule* module = host->loadModule(ZYN_MODULE_PATH, &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_FALSE(zyn::appRegistration(module->appId()).unlocked) << "no linker: nothing recorded";
    EXPECT_NE(zyn::findRegisteredCommand(L"Hello"), nullptr) << "the command group is still added";
    zyn::replaceSystemRegistryEntry(L"DynamicLinker", linker);
  }
  {
    zyn::test::ModuleHost host(zyn::test::quietOptions(), false);
    AcRxDictionary impostor;  // an entry of another class counts as missing
    AcRxObject* stack = zyn::replaceSystemRegistryEntry(L"ACAD_REGISTERED_COMMANDS", &impostor);
    std::string error;
    zyn::LoadedModule* module = host->loadModule(ZYN_MODULE_PATH, &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_TRUE(zyn::appRegistration(module->appId()).unlocked) << "the linker step still runs";
    EXPECT_TRUE(zyn::registeredCommands().empty()) << "no command stack: no command";
    zyn::replaceSystemRegistryEntry(L"ACAD_REGISTERED_COMMANDS", stack);
  }
}

TEST_F(Runtime, ResourceInstanceEmptyIsOneInstance) {
  EXPECT_EQ(&AcRxResourceInstance::empty(), &AcRxResourceInstance::empty());
}

TEST(RuntimeAbort, PrintsTheMessageAndEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(acrx_abort(L"close failed: %s (%d)", L"eWasOpenForWrite", 83), ::testing::ExitedWithCode(EXIT_FAILURE),
              "close failed: eWasOpenForWrite \\(83\\)");
}

}  // namespace

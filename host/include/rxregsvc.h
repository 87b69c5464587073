// The host's runtime: class descriptors, the system registry, the dynamic linker and the
// command stack.
#pragma once

#include "adsdef.h"
#include "rxdefs.h"

class AcRxClass;

class AcRxObject {
 public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* classDesc) const;
};

class AcRxClass : public AcRxObject {
 public:
  AcRxClass(const ACHAR* name, AcRxClass* parent, const ACHAR* dxfName = nullptr);
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  const ACHAR* name() const { return name_; }
  const ACHAR* dxfName() const { return dxfName_; }
  AcRxClass* myParent() const { return parent_; }
  bool isDerivedFrom(const AcRxClass* other) const;

 private:
  const ACHAR* name_;
  AcRxClass* parent_;
  const ACHAR* dxfName_;
};

class AcRxDictionary : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  virtual AcRxObject* at(const ACHAR* key) const;
};

// The system registry: "DynamicLinker", "ACAD_REGISTERED_COMMANDS", ...
AcRxDictionary* acrxSysRegistry();

class AcRxDynamicLinker : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  virtual bool unlockApplication(void* appId) const;
  virtual bool lockApplication(void* appId) const;
  virtual bool isApplicationLocked(const ACHAR* name) const;
  virtual bool registerAppMDIAware(void* appId) const;
  virtual bool registerAppNotMDIAware(void* appId) const;
};

class AcRxResourceInstance {
 public:
  static const AcRxResourceInstance& empty();
};

typedef void (*AcRxFunctionPtr)();
class AcEdUIContext;
class AcEdCommand;

// Command flags.
enum { ACRX_CMD_MODAL = 0x00000000, ACRX_CMD_TRANSPARENT = 0x00000001 };

class AcEdCommandStack : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override;
  virtual Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                       const ACHAR* cmdLocalName, int commandFlags,
                                       AcRxFunctionPtr functionAddr, AcEdUIContext* uiContext = nullptr,
                                       int fcode = -1,
                                       const AcRxResourceInstance& resourceInstance = AcRxResourceInstance::empty(),
                                       AcEdCommand** cmdPtrRet = nullptr);
  virtual Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
  virtual Acad::ErrorStatus removeGroup(const ACHAR* groupName);
};

// Ends the host with a message.
[[noreturn]] void acrx_abort(const ACHAR* format, ...);

// The entry point every module exports.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

// Messages and return codes of a module's entry point, and the database status codes.
#pragma once

#include "adsdef.h"

namespace AcRx {
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};

enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eAmbiguousOutput = 5,
  eOutOfMemory = 6,
  eBufferTooSmall = 7,
  eInvalidOpenState = 8,
  eEntityInInactiveLayout = 9,
  eHandleExists = 10,
  eNullHandle = 11,
  eBrokenHandle = 12,
  eUnknownHandle = 13,
  eHandleInUse = 14,
  eNullObjectPointer = 15,
  eNullObjectId = 16,
  eNullBlockName = 17,
  eContainerNotEmpty = 18,
  eNullEntityPointer = 20,
  eAlreadyInDb = 26,
  eInvalidAdsName = 31,
  eWrongObjectType = 34,
  eWrongDatabase = 35,
  eIllegalEntityType = 48,
  eKeyNotFound = 50,
  eDuplicateKey = 52,
  eInvalidIndex = 53,
  eDuplicateRecordName = 56,
  eInvalidKey = 59,
  eWasErased = 80,
  eWasNotErased = 81,
  eWasOpenForRead = 82,
  eWasOpenForWrite = 83,
  eWasNotOpenForWrite = 84,
  eNotOpenForRead = 85,
  eNotOpenForWrite = 86,
  eAtMaxReaders = 91,
  eWasOpenForNotify = 95,
  eNotInDatabase = 101,
  eFileNotFound = 131,
  eFilerError = 138,
  eInvalidExtents = 160,
  eNoDatabase = 176,
  eInvalidDxfCode = 219,
  eNotThatKindOfClass = 230,
  eInvalidSymbolTableName = 316,
  eNotInGroup = 335,
  eAlreadyInGroup = 336,
  eRegappIdNotFound = 362,
  eCannotBeErasedByCaller = 391,
};
}  // namespace Acad

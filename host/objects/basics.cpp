// Extents, colours and the text of a status.
#include <algorithm>

#include "acestext.h"
#include "dbcolor.h"
#include "dbextent.h"

AcDbExtents::AcDbExtents() : min_(1e20, 1e20, 1e20), max_(-1e20, -1e20, -1e20) {}

AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : AcDbExtents() {
  addPoint(min);
  addPoint(max);
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
  if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
  min_ = min;
  max_ = max;
  return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& p) {
  min_.set(std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z));
  max_.set(std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& other) {
  if (other.isEmpty()) return;
  addPoint(other.min_);
  addPoint(other.max_);
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index) {
  if (index > 256) return Acad::eInvalidInput;
  index_ = index;
  return Acad::eOk;
}

const ACHAR* acadErrorStatusText(Acad::ErrorStatus status) {
  switch (status) {
#define ZYN_STATUS(name) \
  case Acad::name: return L"" #name;
    ZYN_STATUS(eOk)
    ZYN_STATUS(eNotImplementedYet)
    ZYN_STATUS(eNotApplicable)
    ZYN_STATUS(eInvalidInput)
    ZYN_STATUS(eAmbiguousInput)
    ZYN_STATUS(eAmbiguousOutput)
    ZYN_STATUS(eOutOfMemory)
    ZYN_STATUS(eBufferTooSmall)
    ZYN_STATUS(eInvalidOpenState)
    ZYN_STATUS(eEntityInInactiveLayout)
    ZYN_STATUS(eHandleExists)
    ZYN_STATUS(eNullHandle)
    ZYN_STATUS(eBrokenHandle)
    ZYN_STATUS(eUnknownHandle)
    ZYN_STATUS(eHandleInUse)
    ZYN_STATUS(eNullObjectPointer)
    ZYN_STATUS(eNullObjectId)
    ZYN_STATUS(eNullBlockName)
    ZYN_STATUS(eContainerNotEmpty)
    ZYN_STATUS(eNullEntityPointer)
    ZYN_STATUS(eAlreadyInDb)
    ZYN_STATUS(eInvalidAdsName)
    ZYN_STATUS(eWrongObjectType)
    ZYN_STATUS(eWrongDatabase)
    ZYN_STATUS(eIllegalEntityType)
    ZYN_STATUS(eKeyNotFound)
    ZYN_STATUS(eDuplicateKey)
    ZYN_STATUS(eInvalidIndex)
    ZYN_STATUS(eDuplicateRecordName)
    ZYN_STATUS(eInvalidKey)
    ZYN_STATUS(eWasErased)
    ZYN_STATUS(eWasNotErased)
    ZYN_STATUS(eWasOpenForRead)
    ZYN_STATUS(eWasOpenForWrite)
    ZYN_STATUS(eWasNotOpenForWrite)
    ZYN_STATUS(eNotOpenForRead)
    ZYN_STATUS(eNotOpenForWrite)
    ZYN_STATUS(eAtMaxReaders)
    ZYN_STATUS(eWasOpenForNotify)
    ZYN_STATUS(eNotInDatabase)
    ZYN_STATUS(eFileNotFound)
    ZYN_STATUS(eFilerError)
    ZYN_STATUS(eInvalidExtents)
    ZYN_STATUS(eNoDatabase)
    ZYN_STATUS(eInvalidDxfCode)
    ZYN_STATUS(eNotThatKindOfClass)
    ZYN_STATUS(eInvalidSymbolTableName)
    ZYN_STATUS(eNotInGroup)
    ZYN_STATUS(eAlreadyInGroup)
    ZYN_STATUS(eRegappIdNotFound)
    ZYN_STATUS(eCannotBeErasedByCaller)
#undef ZYN_STATUS
    default: break;
  }
  return L"eUnknownErrorStatus";
}

// CKxEntity's extended data and the records of its extension dictionary.
#include "KxAdsClass.h"
#include "acdbads.h"
#include "acestext.h"
#include "acutads.h"
#include "arxBaseTools.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbxrecrd.h"
#include "toolkit/toolkit_assert.h"

namespace {

constexpr const wchar_t* kSourceFile = L"KxAdsClass";
constexpr const wchar_t* kXDataWriteFailed = L"\n当把 xdata 加入到实体时出现错误!";
constexpr const wchar_t* kNoExtensionDictionary = L"无法取得实体的 extension dictionary!";

// The application-name node, from the host's allocator (node and string), so that acutRelRb
// releases both.
resbuf* newAppNameNode(const wchar_t* appName) {
  resbuf* node = acutNewRb(AcDb::kDxfRegAppName);
  if (node) node->resval.rstring = acutNewString(appName);
  return node;
}

resbuf* lastNode(resbuf* chain) {
  while (chain->rbnext) chain = chain->rbnext;
  return chain;
}

}  // namespace

resbuf* CKxEntity::GetXData(const wchar_t* pszAppName) {
  if (!KX_CHECK(pszAppName, kSourceFile)) return nullptr;
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForRead);
  if (!entity) return nullptr;
  resbuf* xdata = entity->xData(pszAppName);
  if (!xdata) _KxDAlert(L"实体的xData为空!");
  entity->close();
  return xdata;
}

bool CKxEntity::SetXData(const wchar_t* pszAppName, resbuf* rb) {
  if (!KX_CHECK(pszAppName, kSourceFile) || !KX_CHECK(rb, kSourceFile)) return false;
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForWrite);
  if (!entity) return false;
  acdbRegApp(pszAppName);
  resbuf* head = newAppNameNode(pszAppName);
  head->rbnext = rb;
  const bool written = entity->setXData(head) == Acad::eOk;
  if (!written) _KxDAlert(kXDataWriteFailed);
  entity->close();
  head->rbnext = nullptr;
  acutRelRb(head);
  return written;
}

bool CKxEntity::SetXData(resbuf* rb) {
  if (!KX_CHECK(rb, kSourceFile) || !KX_CHECK(rb->restype==AcDb::kDxfRegAppName, kSourceFile)) return false;
  if (!KX_CHECK(rb->resval.rstring, kSourceFile)) return false;
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForWrite);
  if (!entity) return false;
  acdbRegApp(rb->resval.rstring);
  const bool written = entity->setXData(rb) == Acad::eOk;
  if (!written) _KxDAlert(kXDataWriteFailed);
  entity->close();
  return written;
}

bool CKxEntity::AppendXData(const wchar_t* pszAppName, resbuf* rb) {
  if (!KX_CHECK(pszAppName, kSourceFile) || !KX_CHECK(rb, kSourceFile)) return false;
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForRead);
  if (!entity) return false;
  resbuf* head = entity->xData(pszAppName);
  if (!head) {
    acdbRegApp(pszAppName);
    head = newAppNameNode(pszAppName);
  }
  resbuf* last = lastNode(head);
  last->rbnext = rb;
  const bool written = entity->upgradeOpen() == Acad::eOk && entity->setXData(head) == Acad::eOk;
  if (!written) _KxDAlert(kXDataWriteFailed);
  entity->close();
  last->rbnext = nullptr;
  acutRelRb(head);
  return written;
}

bool CKxEntity::SetXRecord(const wchar_t* pszAppName, resbuf* rb) {
  if (!KX_CHECK(pszAppName, kSourceFile) || !KX_CHECK(rb, kSourceFile)) return false;
  // Filled before anything in the drawing changes, so that a chain a record cannot hold leaves
  // the entity as it was.
  AcDbXrecord* record = new AcDbXrecord;
  if (record->setFromRbChain(*rb, nullptr) != Acad::eOk) {
    delete record;
    return false;
  }
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForWrite);
  if (!entity) {
    delete record;
    return false;
  }
  const Acad::ErrorStatus made = entity->createExtensionDictionary();
  const AcDbObjectId dictionaryId =
      made == Acad::eOk || made == Acad::eAlreadyInDb ? entity->extensionDictionary() : AcDbObjectId::kNull;
  entity->close();
  if (dictionaryId.isNull()) {
    _KxDAlert(kNoExtensionDictionary);
    delete record;
    return false;
  }
  AcDbDictionary* dictionary = nullptr;
  if (acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite) != Acad::eOk) {
    delete record;
    return false;
  }
  AcDbObjectId recordId;
  const Acad::ErrorStatus es = dictionary->setAt(pszAppName, record, recordId);
  dictionary->close();
  if (es != Acad::eOk) {
    _KxDAlert(L"无法在实体的 extension dictionary中定位应用实体名 %s\n错误描述:%s", pszAppName, acadErrorStatusText(es));
    delete record;
    return false;
  }
  record->close();
  return true;
}

resbuf* CKxEntity::GetXRecord(const wchar_t* pszAppName) {
  if (!KX_CHECK(pszAppName, kSourceFile)) return nullptr;
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForRead);
  if (!entity) return nullptr;
  const AcDbObjectId dictionaryId = entity->extensionDictionary();
  entity->close();
  if (dictionaryId.isNull()) {
    _KxDAlert(kNoExtensionDictionary);
    return nullptr;
  }
  AcDbDictionary* dictionary = nullptr;
  if (acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbObjectId recordId;
  AcDbXrecord* record = nullptr;
  Acad::ErrorStatus es = dictionary->getAt(pszAppName, recordId);
  // The typed open refuses an object of another class under the key.
  if (es == Acad::eOk) es = acdbOpenObject(record, recordId, AcDb::kForRead);
  dictionary->close();
  if (es != Acad::eOk) {
    _KxDAlert(L"无法读取实体extension dictionary中的应用实体名为%s的部分\n错误描述:%s", pszAppName, acadErrorStatusText(es));
    return nullptr;
  }
  resbuf* chain = nullptr;
  es = record->rbChain(&chain, nullptr);
  record->close();
  if (!KX_CHECK(es==Acad::eOk, kSourceFile)) {
    acutRelRb(chain);
    return nullptr;
  }
  return chain;
}

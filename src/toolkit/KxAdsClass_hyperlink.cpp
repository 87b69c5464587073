// CKxEntity's hyperlinks, through the host's hyperlink protocol extension.
#include <cwchar>

#include "KxAdsClass.h"
#include "arxBaseTools.h"
#include "dbhyper.h"
#include "dbmain.h"
#include "toolkit/toolkit_assert.h"

namespace {

constexpr const wchar_t* kSourceFile = L"KxAdsClass";

AcDbEntityHyperlinkPE* hyperlinkProtocol(const AcDbEntity* entity) {
  return AcDbEntityHyperlinkPE::cast(entity->x(AcDbEntityHyperlinkPE::desc()));
}

bool allEmpty(const wchar_t* name, const wchar_t* subLocation, const wchar_t* description) {
  return name[0] == L'\0' && subLocation[0] == L'\0' && description[0] == L'\0';
}

void removeAll(AcDbHyperlinkCollection& links) {
  for (int i = links.count() - 1; i >= 0; --i) links.removeAt(i);
}

// Opens the entity, hands its collection to the change and writes the collection back; true
// when every step succeeded.
template <class Change>
bool changeHyperlinks(const CKxEntity& handle, Change change) {
  AcDbEntity* entity = handle.OpenAcDbEntity(AcDb::kForWrite);
  if (!entity) return false;
  AcDbEntityHyperlinkPE* protocol = hyperlinkProtocol(entity);
  AcDbHyperlinkCollection* links = nullptr;
  bool done = protocol && protocol->getHyperlinkCollection(entity, links, false, true) == Acad::eOk;
  if (done) {
    change(*links);
    done = hyperlinkProtocol(entity)->setHyperlinkCollection(entity, links) == Acad::eOk;
  }
  delete links;
  entity->close();
  return done;
}

bool fits(const wchar_t* text, size_t size) { return std::wcslen(text) < size; }

}  // namespace

bool CKxEntity::SetHyperlink(const wchar_t* name, const wchar_t* subLocation, const wchar_t* description) {
  if (!KX_CHECK(name&&subLocation&&description, kSourceFile)) return false;
  if (allEmpty(name, subLocation, description)) return false;
  return changeHyperlinks(*this, [&](AcDbHyperlinkCollection& links) {
    removeAll(links);
    links.addTail(name, description, subLocation);  // the host's order: name, description, sub-location
  });
}

bool CKxEntity::AppendHyperlink(const wchar_t* name, const wchar_t* subLocation, const wchar_t* description) {
  if (!KX_CHECK(name&&subLocation&&description, kSourceFile)) return false;
  if (allEmpty(name, subLocation, description)) return false;
  return changeHyperlinks(*this,
                          [&](AcDbHyperlinkCollection& links) { links.addTail(name, description, subLocation); });
}

bool CKxEntity::RemoveHyperlink() {
  return changeHyperlinks(*this, [](AcDbHyperlinkCollection& links) { removeAll(links); });
}

bool CKxEntity::GetHyperlink(wchar_t* name, wchar_t* subLocation, wchar_t* description, int index) {
  return GetHyperlink(name, SIZE_MAX, subLocation, SIZE_MAX, description, SIZE_MAX, index);
}

bool CKxEntity::GetHyperlink(wchar_t* name, size_t nameSize, wchar_t* subLocation, size_t subLocationSize,
                             wchar_t* description, size_t descriptionSize, int index) {
  // Reading needs no write open: a read open neither fails beside another reader nor marks the
  // entity as changed.
  AcDbEntity* entity = OpenAcDbEntity(AcDb::kForRead);
  if (!entity) return false;
  AcDbEntityHyperlinkPE* protocol = hyperlinkProtocol(entity);
  AcDbHyperlinkCollection* links = nullptr;
  bool copied = false;
  if (protocol && protocol->getHyperlinkCollection(entity, links, false, true) == Acad::eOk) {
    const AcDbHyperlink* link = index >= 0 && index < links->count() ? links->item(index) : nullptr;
    copied = link && (!name || fits(link->name(), nameSize)) &&
             (!subLocation || fits(link->subLocation(), subLocationSize)) &&
             (!description || fits(link->description(), descriptionSize));
    if (copied) {
      if (name) std::wcscpy(name, link->name());
      if (subLocation) std::wcscpy(subLocation, link->subLocation());
      if (description) std::wcscpy(description, link->description());
    }
  }
  delete links;
  entity->close();
  return copied;
}

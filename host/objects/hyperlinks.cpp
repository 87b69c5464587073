// Hyperlinks of entities, kept as the extended data of the application "PE_URL".
#include <string>
#include <vector>

#include "acutads.h"
#include "dbhyper.h"
#include "objects/object_access.h"

using namespace zyn;

namespace {

constexpr const wchar_t* kUrlApp = L"PE_URL";

struct ChainOwner {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  ~ChainOwner() { acutRelRb(head); }
  void add(int code, const std::wstring& text) {
    resbuf* node = acutNewRb(code);
    node->resval.rstring = acutNewString(text.c_str());
    (tail ? tail->rbnext : head) = node;
    tail = node;
  }
};

bool isOpenBrace(const resbuf* rb, const wchar_t* brace) {
  return rb->restype == 1002 && rb->resval.rstring && std::wstring(rb->resval.rstring) == brace;
}

// The links of a PE_URL chain: each 1000 outside braces begins a link; the first two 1000
// strings of the braced group that follows it are its description and sub-location. Whatever
// else the group holds (other programs' flags, nested groups) is passed over.
std::vector<AcDbHyperlink> parseLinks(const resbuf* chain) {
  std::vector<AcDbHyperlink> links;
  int depth = 0;
  int stringsInGroup = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (isOpenBrace(rb, L"{")) {
      if (depth++ == 0) stringsInGroup = 0;
      continue;
    }
    if (isOpenBrace(rb, L"}")) {
      if (depth > 0) --depth;
      continue;
    }
    if (rb->restype != 1000 || !rb->resval.rstring) continue;
    if (depth == 0) {
      links.emplace_back(rb->resval.rstring, L"", L"");
    } else if (depth == 1 && !links.empty()) {
      if (stringsInGroup == 0) links.back().setDescription(rb->resval.rstring);
      if (stringsInGroup == 1) links.back().setSubLocation(rb->resval.rstring);
      ++stringsInGroup;
    }
  }
  return links;
}

Acad::ErrorStatus registerUrlApp(AcDbObject& object) {
  db::Database& db = objects::databaseFor(object);
  if (!db.findRecord(db::TableKind::RegApp, kUrlApp).isNull()) return Acad::eOk;
  return db.addRecord(db::TableKind::RegApp, kUrlApp).isNull() ? Acad::eInvalidInput : Acad::eOk;
}

}  // namespace

AcDbHyperlink::AcDbHyperlink(const ACHAR* name, const ACHAR* description, const ACHAR* subLocation) {
  setName(name);
  setDescription(description);
  setSubLocation(subLocation);
}

AcDbHyperlink* AcDbHyperlinkCollection::item(int index) {
  return index >= 0 && index < count() ? &links_[index] : nullptr;
}

const AcDbHyperlink* AcDbHyperlinkCollection::item(int index) const {
  return index >= 0 && index < count() ? &links_[index] : nullptr;
}

void AcDbHyperlinkCollection::addHead(const ACHAR* name, const ACHAR* description, const ACHAR* subLocation) {
  addAt(0, name, description, subLocation);
}

void AcDbHyperlinkCollection::addTail(const ACHAR* name, const ACHAR* description, const ACHAR* subLocation) {
  addAt(count(), name, description, subLocation);
}

void AcDbHyperlinkCollection::addAt(int index, const ACHAR* name, const ACHAR* description,
                                    const ACHAR* subLocation) {
  if (index < 0) index = 0;
  if (index > count()) index = count();
  links_.insert(links_.begin() + index, AcDbHyperlink(name, description, subLocation));
}

void AcDbHyperlinkCollection::removeHead() { removeAt(0); }

void AcDbHyperlinkCollection::removeTail() { removeAt(count() - 1); }

void AcDbHyperlinkCollection::removeAt(int index) {
  if (index >= 0 && index < count()) links_.erase(links_.begin() + index);
}

AcRxClass* AcDbEntityHyperlinkPE::desc() {
  static AcRxClass rxClass(L"AcDbEntityHyperlinkPE", nullptr, L"");
  return &rxClass;
}

AcDbProtocolExtension* AcDbObject::x(const AcRxClass* protocol) const {
  // One stateless object serves every entity of every drawing.
  static AcDbEntityHyperlinkPE hyperlinks;
  if (protocol == AcDbEntityHyperlinkPE::desc() && dynamic_cast<const AcDbEntity*>(this)) return &hyperlinks;
  return nullptr;
}

Acad::ErrorStatus AcDbEntityHyperlinkPE::getHyperlinkCollection(AcDbObject* object,
                                                                AcDbHyperlinkCollection*& collection,
                                                                bool oneOnly, bool) {
  collection = nullptr;
  if (!object) return Acad::eNullObjectPointer;
  if (!object->isReadEnabled()) return Acad::eNotOpenForRead;
  resbuf* chain = object->xData(kUrlApp);
  std::vector<AcDbHyperlink> links = parseLinks(chain ? chain->rbnext : nullptr);
  acutRelRb(chain);
  collection = new AcDbHyperlinkCollection;
  for (const AcDbHyperlink& link : links) {
    collection->addTail(link.name(), link.description(), link.subLocation());
    if (oneOnly) break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntityHyperlinkPE::setHyperlinkCollection(AcDbObject* object,
                                                                const AcDbHyperlinkCollection* collection) {
  if (!object) return Acad::eNullObjectPointer;
  if (!object->isWriteEnabled()) return Acad::eNotOpenForWrite;
  const int count = collection ? collection->count() : 0;
  for (int i = 0; i < count; ++i)
    if (collection->item(i)->name()[0] == L'\0') return Acad::eInvalidInput;
  if (count == 0) {
    resbuf* existing = object->xData(kUrlApp);
    if (!existing) return Acad::eOk;
    acutRelRb(existing->rbnext);
    existing->rbnext = nullptr;  // the name node alone removes the application's data
    Acad::ErrorStatus es = object->setXData(existing);
    acutRelRb(existing);
    return es;
  }
  Acad::ErrorStatus es = registerUrlApp(*object);
  if (es != Acad::eOk) return es;
  ChainOwner chain;
  chain.add(1001, kUrlApp);
  for (int i = 0; i < count; ++i) {
    const AcDbHyperlink& link = *collection->item(i);
    const std::wstring description = link.description();
    const std::wstring subLocation = link.subLocation();
    chain.add(1000, link.name());
    // A single link is written as other programs write it; with several, every link carries
    // both strings so that a reader counting strings cannot take one link's for another's.
    const bool full = count > 1;
    if (!full && description.empty() && subLocation.empty()) continue;
    chain.add(1002, L"{");
    chain.add(1000, description);
    if (full || !subLocation.empty()) chain.add(1000, subLocation);
    chain.add(1002, L"}");
  }
  return object->setXData(chain.head);
}

Acad::ErrorStatus AcDbEntityHyperlinkPE::getHyperlinkCount(AcDbObject* object, unsigned int& count, bool oneOnly,
                                                           bool ignoreBlockDefinition) {
  count = 0;
  AcDbHyperlinkCollection* collection = nullptr;
  Acad::ErrorStatus es = getHyperlinkCollection(object, collection, oneOnly, ignoreBlockDefinition);
  if (es != Acad::eOk) return es;
  count = static_cast<unsigned int>(collection->count());
  delete collection;
  return Acad::eOk;
}

bool AcDbEntityHyperlinkPE::hasHyperlink(AcDbObject* object, bool ignoreBlockDefinition) {
  unsigned int count = 0;
  return getHyperlinkCount(object, count, true, ignoreBlockDefinition) == Acad::eOk && count > 0;
}

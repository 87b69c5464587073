// Hyperlinks of entities: a hyperlink (its target, description and sub-location), an ordered
// collection of them, and the protocol extension that reads and writes an entity's collection.
// The hyperlinks are kept as the entity's extended data of the application "PE_URL", in the
// form other DXF programs read: for each link a 1000 target, then, when the link has a
// description or a sub-location, 1002 "{", 1000 description, 1000 sub-location (left out when
// empty and the link is the only one), 1002 "}".
#pragma once

#include <string>
#include <vector>

#include "dbmain.h"

class AcDbHyperlink {
 public:
  AcDbHyperlink() = default;
  AcDbHyperlink(const ACHAR* name, const ACHAR* description, const ACHAR* subLocation);
  const ACHAR* name() const { return name_.c_str(); }
  void setName(const ACHAR* name) { name_ = name ? name : L""; }
  const ACHAR* description() const { return description_.c_str(); }
  void setDescription(const ACHAR* description) { description_ = description ? description : L""; }
  const ACHAR* subLocation() const { return subLocation_.c_str(); }
  void setSubLocation(const ACHAR* subLocation) { subLocation_ = subLocation ? subLocation : L""; }

 private:
  std::wstring name_, description_, subLocation_;
};

class AcDbHyperlinkCollection {
 public:
  int count() const { return static_cast<int>(links_.size()); }
  // The link at the index (0 the first), or null outside the collection.
  AcDbHyperlink* item(int index);
  const AcDbHyperlink* item(int index) const;
  void addHead(const ACHAR* name, const ACHAR* description, const ACHAR* subLocation);
  void addTail(const ACHAR* name, const ACHAR* description, const ACHAR* subLocation);
  // Inserts before the index (at the end for count()).
  void addAt(int index, const ACHAR* name, const ACHAR* description, const ACHAR* subLocation);
  void removeHead();
  void removeTail();
  // Nothing happens for an index outside the collection.
  void removeAt(int index);

 private:
  std::vector<AcDbHyperlink> links_;
};

// The one protocol extension object of entities for hyperlinks; entity->x(desc()) gives it.
class AcDbEntityHyperlinkPE : public AcDbProtocolExtension {
 public:
  static AcRxClass* desc();
  static AcDbEntityHyperlinkPE* cast(AcDbProtocolExtension* object) { return dynamic_cast<AcDbEntityHyperlinkPE*>(object); }
  // A new collection (the caller deletes it) of the object's links: all of them, or only the
  // first with oneOnly. ignoreBlockDefinition is accepted for the interface's sake: a block
  // reference's links are its own.
  Acad::ErrorStatus getHyperlinkCollection(AcDbObject* object, AcDbHyperlinkCollection*& collection,
                                           bool oneOnly = false, bool ignoreBlockDefinition = true);
  // Replaces the object's links by the collection's (none removes them); the object must be open
  // for write. eInvalidInput for a link without a target.
  Acad::ErrorStatus setHyperlinkCollection(AcDbObject* object, const AcDbHyperlinkCollection* collection);
  Acad::ErrorStatus getHyperlinkCount(AcDbObject* object, unsigned int& count, bool oneOnly = false,
                                      bool ignoreBlockDefinition = true);
  bool hasHyperlink(AcDbObject* object, bool ignoreBlockDefinition = true);
};

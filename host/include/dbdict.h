// Dictionaries: objects under keys (the named-object dictionary, the group dictionary, an
// object's extension dictionary).
#pragma once

#include "dbmain.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
 public:
  AcDbDictionary();
  static AcRxClass* desc();
  static AcDbDictionary* cast(AcDbObject* object) { return dynamic_cast<AcDbDictionary*>(object); }

  // The object under the key (keys compare without case); eKeyNotFound when there is none.
  Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
  template <class T>
  Acad::ErrorStatus getAt(const ACHAR* key, T*& object, AcDb::OpenMode mode) const {
    object = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(key, id);
    return es == Acad::eOk ? acdbOpenObject(object, id, mode) : es;
  }
  bool has(const ACHAR* key) const;
  bool has(AcDbObjectId id) const;
  Adesk::UInt32 numEntries() const;
  // Puts a transient object under the key (the dictionary open for write); the object becomes
  // the dictionary's, open for write, and the caller closes it. An object already under the key
  // is erased. In the group dictionary the key "*U" makes an anonymous group of the next free
  // name "*A<n>". eAlreadyInDb for an object of a drawing.
  Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* value, AcDbObjectId& id);
  // Takes the entry out (the object stays, owned by no dictionary).
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& id);
  // The key of an entry, as a new host string (acdbFree).
  Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& key) const;
  // Walks the entries in their order; the caller deletes the iterator.
  AcDbDictionaryIterator* newIterator() const;

 private:
  friend class zyn::objects::ObjectAccess;
  explicit AcDbDictionary(ViewOf v) : AcDbObject(v, L"AcDbDictionary") {}
};

class AcDbDictionaryIterator {
 public:
  ~AcDbDictionaryIterator();
  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  template <class T>
  Acad::ErrorStatus getObject(T*& object, AcDb::OpenMode mode) {
    object = nullptr;
    return done() ? Acad::eInvalidIndex : acdbOpenObject(object, objectId(), mode);
  }
  bool done() const;
  bool next();

 private:
  friend class AcDbDictionary;
  AcDbDictionaryIterator(zyn::db::Database* db, uint64_t dictionary);
  void settle();
  zyn::db::Database* db_;
  uint64_t dictionary_;
  size_t index_ = 0;  // of the key group in the dictionary's groups
  mutable std::wstring name_;
};

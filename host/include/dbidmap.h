// What a deep clone made of what: pairs of the source object's id and its clone's.
#pragma once

#include <vector>

#include "dbid.h"

class AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false, bool isOwnerXlated = true)
      : key_(key), value_(value), cloned_(isCloned), primary_(isPrimary), ownerXlated_(isOwnerXlated) {}
  AcDbObjectId key() const { return key_; }
  AcDbObjectId value() const { return value_; }
  bool isCloned() const { return cloned_; }
  // An object of the list given to the clone, not one cloned along with it.
  bool isPrimary() const { return primary_; }
  bool isOwnerXlated() const { return ownerXlated_; }
  void setKey(AcDbObjectId key) { key_ = key; }
  void setValue(AcDbObjectId value) { value_ = value; }
  void setIsCloned(bool cloned) { cloned_ = cloned; }
  void setIsPrimary(bool primary) { primary_ = primary; }
  void setIsOwnerXlated(bool xlated) { ownerXlated_ = xlated; }

 private:
  AcDbObjectId key_, value_;
  bool cloned_ = false;
  bool primary_ = false;
  bool ownerXlated_ = true;
};

class AcDbIdMapping {
 public:
  AcDbIdMapping() = default;
  // Adds the pair, or replaces the pair of the same key.
  void assign(const AcDbIdPair& pair);
  // Fills pair (by its key); false when the key has no pair.
  bool compute(AcDbIdPair& pair) const;
  bool change(const AcDbIdPair& pair);
  bool del(AcDbObjectId key);
  int length() const { return static_cast<int>(pairs_.size()); }

 private:
  friend class AcDbIdMappingIter;
  std::vector<AcDbIdPair> pairs_;
};

class AcDbIdMappingIter {
 public:
  explicit AcDbIdMappingIter(const AcDbIdMapping& map) : map_(map) {}
  void start() { index_ = 0; }
  bool done() const { return index_ >= map_.pairs_.size(); }
  bool next() {
    ++index_;
    return !done();
  }
  bool getMap(AcDbIdPair& pair) const {
    if (done()) return false;
    pair = map_.pairs_[index_];
    return true;
  }

 private:
  const AcDbIdMapping& map_;
  size_t index_ = 0;
};

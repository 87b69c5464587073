// The id of a database object: a name for it that lives as long as its drawing.
#pragma once

#include <cstdint>

namespace zyn::db {
class Database;
}
class AcDbDatabase;

class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  static const AcDbObjectId kNull;

  bool isNull() const { return value_ == 0; }
  void setNull() { value_ = 0, db_ = nullptr; }
  // Whether it names an object of a database that exists (erased or not).
  bool isValid() const;
  bool isErased() const;
  AcDbDatabase* database() const;
  // The number behind the id (what the first word of its entity name holds).
  uint64_t asOldId() const { return value_; }

  bool operator==(const AcDbObjectId& other) const { return value_ == other.value_; }
  bool operator!=(const AcDbObjectId& other) const { return value_ != other.value_; }
  bool operator<(const AcDbObjectId& other) const { return value_ < other.value_; }
  bool operator>(const AcDbObjectId& other) const { return value_ > other.value_; }
  bool operator<=(const AcDbObjectId& other) const { return value_ <= other.value_; }
  bool operator>=(const AcDbObjectId& other) const { return value_ >= other.value_; }

  // The host's side: an id of that database (null db: the working database).
  AcDbObjectId(uint64_t value, zyn::db::Database* db) : value_(value), db_(value ? db : nullptr) {}
  zyn::db::Database* hostDatabase() const;  // the id's database, or the working one

 private:
  uint64_t value_ = 0;
  zyn::db::Database* db_ = nullptr;
};

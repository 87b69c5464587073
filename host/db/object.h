// A database object: id, handle, owner, its type's groups, xdata and open state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/group.h"
#include "db/type_spec.h"

namespace zyn::db {

// An object's identity within the running host: the database's serial and the object's slot.
struct ObjectId {
  uint64_t value = 0;
  bool isNull() const { return value == 0; }
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

enum class OpenMode { ForRead, ForWrite };

// The extended data of one registered application: the groups after its 1001 group.
struct XdataApp {
  std::wstring app;
  Groups groups;
};

// The first group of the code before an embedded object's groups, or null.
const Group* findOwnGroup(const Groups& body, int code);

class Object {
 public:
  Object(ObjectId id, uint64_t handle, Text type)
      : id_(id), handle_(handle), type_(std::move(type)), spec_(findTypeSpec(type_.view())) {}
  // The same with the type's table already looked up.
  Object(ObjectId id, uint64_t handle, Text type, const TypeSpec* spec)
      : id_(id), handle_(handle), type_(std::move(type)), spec_(spec) {}

  ObjectId id() const { return id_; }
  uint64_t handle() const { return handle_; }
  const std::wstring& type() const { return type_.str(); }
  // The table of the type, or null when the object is kept as the group list it came with.
  const TypeSpec* spec() const { return raw_ ? nullptr : spec_; }
  const TypeSpec* typeSpec() const { return spec_; }
  void setRaw(bool raw) { raw_ = raw; }
  bool isRaw() const { return raw_ || !spec_; }
  bool isEntity() const { return entity_; }
  void setEntity(bool entity) { entity_ = entity; }

  ObjectId owner() const { return owner_; }
  void setOwner(ObjectId owner) { owner_ = owner; }
  bool isErased() const { return erased_; }
  void setErased(bool erased) { erased_ = erased; }

  // The type's own groups in their order (with subclass markers), without handle, owner,
  // reactors and xdata.
  Groups& body() { return body_; }
  const Groups& body() const { return body_; }

  // Most objects have no extended data, reactors or children: the lists are made when first
  // asked for through a non-const object.
  std::vector<XdataApp>& xdata() { return parts().xdata; }
  const std::vector<XdataApp>& xdata() const { return parts_ ? parts_->xdata : kNoParts.xdata; }
  const XdataApp* findXdata(std::wstring_view app) const;

  // Handles of the reactors (102 {ACAD_REACTORS) and of the extension dictionary.
  std::vector<uint64_t>& reactors() { return parts().reactors; }
  const std::vector<uint64_t>& reactors() const { return parts_ ? parts_->reactors : kNoParts.reactors; }
  uint64_t extensionDictionary() const { return extDict_; }
  void setExtensionDictionary(uint64_t handle) { extDict_ = handle; }

  // What the object holds: a table its records, a block record its entities, a POLYLINE its
  // vertices and an INSERT its attributes (each with its SEQEND last), a dictionary nothing here.
  std::vector<ObjectId>& children() { return parts().children; }
  const std::vector<ObjectId>& children() const { return parts_ ? parts_->children : kNoParts.children; }
  // A block record's BLOCK and ENDBLK entities.
  ObjectId blockBegin, blockEnd;
  // Position in the database's walk order of main entities, or -1.
  int64_t walkIndex = -1;

  // Open state.
  int readers() const { return readers_; }
  bool isOpenForWrite() const { return writer_; }
  bool isOpen() const { return writer_ || readers_ > 0; }

  // Convenience on the body: the object's own groups, which end where an embedded object's begin
  // (101 "Embedded Object", as MTEXT of R2018 carries after its own groups).
  const Group* find(int code) const { return findOwnGroup(body_, code); }
  Group* find(int code) { return const_cast<Group*>(findOwnGroup(body_, code)); }
  std::wstring name() const;  // group 2, or ""
  // The value of the first group of the code, or the fallback when there is none (or it holds
  // another kind: a real or an integer counts for either).
  double real(int code, double fallback = 0) const;
  Point3 point(int code, Point3 fallback = {}) const;
  int64_t integer(int code, int64_t fallback = 0) const;
  std::wstring text(int code, std::wstring_view fallback = {}) const;
  // An angle in radians: modelled entities hold radians, as entity lists do; an object kept as
  // its file's group list holds the file's degrees.
  double angle(int code, double fallback = 0) const;
  void set(int code, Value value);  // replaces the first group of that code, or appends

 private:
  friend class Database;
  struct Parts {
    std::vector<XdataApp> xdata;
    std::vector<uint64_t> reactors;
    std::vector<ObjectId> children;
  };
  static const Parts kNoParts;
  Parts& parts() {
    if (!parts_) parts_ = std::make_unique<Parts>();
    return *parts_;
  }

  ObjectId id_;
  uint64_t handle_;
  Text type_;
  const TypeSpec* spec_;
  ObjectId owner_;
  Groups body_;
  std::unique_ptr<Parts> parts_;
  uint64_t extDict_ = 0;
  int readers_ = 0;
  bool raw_ = false;
  bool entity_ = false;
  bool erased_ = false;
  bool writer_ = false;
};

}  // namespace zyn::db

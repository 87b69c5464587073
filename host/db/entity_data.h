// Entity data as group lists: what entget gives, what entmake and entmod take, entdel.
// Object references in the lists (-1, -2, 330, 340, 360, ...) are HandleRefs; xdata follows a
// -3 group as 1001 groups each followed by that application's groups.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/database.h"

namespace zyn::db {

struct EntityResult {
  enum Outcome { Made, Pending, BlockDone, Changed, Refused, BadGroup } outcome = Refused;
  ObjectId id;             // the new or changed object
  std::wstring blockName;  // ENDBLK: the name of the block just defined
  std::wstring message;    // why it was refused (a person can act on it)
  int badGroup = -1;       // index in the input of the group that was malformed
  bool ok() const { return outcome == Made || outcome == Pending || outcome == BlockDone || outcome == Changed; }
};

// The data of an object (entity, table record, dictionary, ...). apps: the xdata applications
// to include (wildcards allowed); null for none. Nothing for an erased object or one open for
// write.
std::optional<Groups> entget(const Database& db, ObjectId id, const std::vector<std::wstring>* apps = nullptr);

// Makes an entity, a table record, or a part of a block definition or complex entity (BLOCK ...
// ENDBLK, POLYLINE VERTEX ... SEQEND, INSERT ATTRIB ... SEQEND) from a group list.
EntityResult entmake(Database& db, const Groups& list);
// entmakex: entmake for entities; any other type (DICTIONARY, XRECORD, ...) becomes an object
// that no one owns until it is added to a dictionary.
EntityResult entmakex(Database& db, const Groups& list);
// Changes the object named by the list's -1 group to the list's values.
EntityResult entmod(Database& db, const Groups& list);
// Erases an entity, or brings back an erased one.
bool entdel(Database& db, ObjectId id);
// Drops a block definition or complex entity that entmake has begun and not ended.
void entmakeCancel(Database& db);

// tblnext: the next record of the table (the first one with rewind), erased records and the
// model and paper space blocks left out.
ObjectId tableNext(Database& db, TableKind kind, bool rewind);
// tblsearch: the record of that name; with setNext, tblnext goes on after it.
ObjectId tableSearch(Database& db, TableKind kind, std::wstring_view name, bool setNext);
// tblobjname: the object that stands for the record (for a block, its BLOCK entity).
ObjectId tableObjectName(const Database& db, TableKind kind, std::wstring_view name);

// The short form of a table record that tblnext and tblsearch give, or nothing.
std::optional<Groups> tableRecordSummary(const Database& db, ObjectId record);
// Registers an application name; false for a bad name.
ObjectId registerApp(Database& db, const std::wstring& name);

// Text of a handle as entget shows it.
std::wstring handleText(uint64_t handle);
// A handle from its hexadecimal text; 0 for anything else.
uint64_t parseHandle(std::wstring_view text);

// Validity of a symbol-table name (layer, block, application).
bool isValidSymbolName(std::wstring_view name);

}  // namespace zyn::db

// The editor's undo log: steps of database changes, variable changes and view changes that
// u and undo take back. A command is one step; a group (undo begin ... end) is one step however
// many commands it holds; changes made outside any command (entmake from LISP) gather in one
// step that the next command closes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "db/database.h"
#include "editor/sysvars.h"

namespace zyn::editor {

// What an object held before a step changed it (its children are left out: what a step adds
// under an owner is taken back by erasing it).
struct ObjectImage {
  db::Groups body;
  std::vector<db::XdataApp> xdata;
  std::vector<uint64_t> reactors;
  uint64_t extensionDictionary = 0;
  db::ObjectId owner;
  bool erased = false;
};

struct UndoEntry {
  enum Kind { Created, Changed, Variable, Restore } kind = Created;
  db::ObjectId id;                 // Created, Changed
  std::shared_ptr<ObjectImage> image;  // Changed
  std::wstring variable;           // Variable: its name and the value it had
  VarValue value;
  std::function<void()> restore;   // Restore: puts editor state back (the view, the UCS)
};

// The ids of the objects a step created or imaged. Most steps (one command drawing one line)
// touch a few objects: the first are kept in place, the next in a short list, and a hash set is
// made only when the list grows long.
class TouchedIds {
 public:
  // False when the id was there already.
  bool insert(uint64_t id);
  // Forgets every id (a new step begins).
  void clear();

 private:
  static constexpr size_t kInline = 4;
  static constexpr size_t kFew = 16;
  std::array<uint64_t, kInline> first_{};
  size_t firstCount_ = 0;
  std::vector<uint64_t> few_;          // those after the first, up to kFew in all
  std::unordered_set<uint64_t> many_;  // all of them once there are more than kFew
};

// A step of the log. Its entries are the log's from firstEntry up to the next step's first.
struct UndoStep {
  uint32_t label = 0;     // what u reports, among the log's labels
  bool mark = false;      // a mark of undo mark; holds no entries
  size_t firstEntry = 0;
};

class UndoLog : public db::ChangeObserver {
 public:
  // Listens to this database from now on; a new database (a new drawing) forgets every step.
  void attach(db::Database& db, bool fresh = false);
  db::Database* database() const { return db_; }

  // A command begins and ends. Inside a group its changes join the group's step.
  void beginCommand(const std::wstring& label);
  void endCommand();
  bool groupOpen() const { return groupOpen_; }
  // undo begin (a group already open is ended first) and undo end (false when none was open).
  void beginGroup();
  bool endGroup();
  void addMark();
  bool autoMode = true;

  // Entries of the open step (one is opened for changes outside commands).
  void recordVariable(const std::wstring& name, const VarValue& old);
  void recordRestore(std::function<void()> restore);
  void created(const db::Object& object) override;
  void changing(const db::Object& object) override;

  // Takes the last step back: its label, or nothing when there is no step left. Marks are
  // passed over.
  std::optional<std::wstring> undoStep(const std::function<void(const std::wstring&, const VarValue&)>& setVariable);
  bool hasMark() const;
  bool lastIsMark() const { return !steps_.empty() && steps_.back().mark; }
  void dropLastMark();
  size_t stepCount() const;  // steps that are not marks
  // While true (undo itself at work) nothing is recorded.
  bool replaying() const { return replaying_; }
  // Grows with every change the log hears of or makes (selection sets drop erased members when
  // it has moved).
  uint64_t changeCount() const { return changeCount_; }
  // Told of every object the log hears of and every object undo puts back, replays included
  // (the selection's spatial index keeps itself current through it).
  std::function<void(db::ObjectId)> touchedHook;

 private:
  // The open step's first entry.
  size_t openStep();
  void pushStep(std::wstring_view label, bool mark);
  uint32_t labelIndex(std::wstring_view label);
  void closeLooseStep();

  db::Database* db_ = nullptr;
  // A program that runs a command for each of thousands of things makes a step for each: steps
  // are small, their entries are kept one after another in entries_, and their labels (the
  // command's name in upper case, or "GROUP") are kept once each in labels_.
  std::deque<UndoStep> steps_;  // grows without moving what it holds
  std::vector<UndoEntry> entries_;
  std::vector<std::wstring> labels_;
  uint32_t lastLabel_ = 0;
  TouchedIds touched_;  // objects created or imaged in the last step
  bool stepOpen_ = false;   // the last step takes changes
  bool looseOpen_ = false;  // it is the step of changes outside commands
  bool groupOpen_ = false;
  int commandDepth_ = 0;
  bool replaying_ = false;
  uint64_t changeCount_ = 0;
};

}  // namespace zyn::editor

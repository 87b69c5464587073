// The editor's undo log.
#include "editor/undo_log.h"

#include <algorithm>

namespace zyn::editor {

void UndoLog::attach(db::Database& db, bool fresh) {
  if (!fresh && db_ == &db && db.changeObserver == this) return;
  if (fresh || db_ != &db) {
    steps_.clear();
    stepOpen_ = looseOpen_ = groupOpen_ = false;
  }
  db_ = &db;
  db.changeObserver = this;
}

void UndoLog::closeLooseStep() {
  if (!looseOpen_) return;
  looseOpen_ = false;
  stepOpen_ = false;
}

UndoStep& UndoLog::openStep() {
  if (!stepOpen_) {
    steps_.push_back(UndoStep{L"GROUP", false, {}, {}});
    stepOpen_ = true;
    looseOpen_ = true;
  }
  return steps_.back();
}

bool TouchedIds::insert(uint64_t id) {
  if (!many_.empty()) return many_.insert(id).second;
  const auto firstEnd = first_.begin() + firstCount_;
  if (std::find(first_.begin(), firstEnd, id) != firstEnd) return false;
  if (std::find(few_.begin(), few_.end(), id) != few_.end()) return false;
  if (firstCount_ < kInline) {
    first_[firstCount_++] = id;
    return true;
  }
  if (firstCount_ + few_.size() < kFew) {
    few_.push_back(id);
    return true;
  }
  many_.insert(first_.begin(), firstEnd);
  many_.insert(few_.begin(), few_.end());
  firstCount_ = 0;
  few_.clear();
  few_.shrink_to_fit();
  return many_.insert(id).second;
}

void UndoLog::beginCommand(const std::wstring& label) {
  if (commandDepth_++ > 0 || groupOpen_) return;
  closeLooseStep();
  steps_.emplace_back().label = label;  // made in place: a step is not small to move
  stepOpen_ = true;
}

void UndoLog::endCommand() {
  if (commandDepth_ == 0 || --commandDepth_ > 0) return;
  if (!groupOpen_) stepOpen_ = false;
}

void UndoLog::beginGroup() {
  if (groupOpen_) endGroup();
  closeLooseStep();
  steps_.push_back(UndoStep{L"GROUP", false, {}, {}});
  stepOpen_ = true;
  groupOpen_ = true;
}

bool UndoLog::endGroup() {
  if (!groupOpen_) return false;
  groupOpen_ = false;
  stepOpen_ = false;
  return true;
}

void UndoLog::addMark() {
  endGroup();
  closeLooseStep();
  steps_.push_back(UndoStep{L"", true, {}, {}});
  stepOpen_ = false;
}

void UndoLog::recordVariable(const std::wstring& name, const VarValue& old) {
  if (replaying_) return;
  UndoStep& step = openStep();
  // The first value a step saw is the one to go back to.
  for (const UndoEntry& e : step.entries)
    if (e.kind == UndoEntry::Variable && e.variable == name) return;
  UndoEntry e;
  e.kind = UndoEntry::Variable;
  e.variable = name;
  e.value = old;
  step.entries.push_back(std::move(e));
}

void UndoLog::recordRestore(std::function<void()> restore) {
  if (replaying_) return;
  UndoEntry e;
  e.kind = UndoEntry::Restore;
  e.restore = std::move(restore);
  openStep().entries.push_back(std::move(e));
}

void UndoLog::created(const db::Object& object) {
  ++changeCount_;
  if (touchedHook) touchedHook(object.id());
  if (replaying_) return;
  UndoStep& step = openStep();
  UndoEntry e;
  e.kind = UndoEntry::Created;
  e.id = object.id();
  step.entries.push_back(std::move(e));
  step.touched.insert(object.id().value);
}

void UndoLog::changing(const db::Object& object) {
  ++changeCount_;
  if (touchedHook) touchedHook(object.id());
  if (replaying_) return;
  UndoStep& step = openStep();
  if (!step.touched.insert(object.id().value)) return;
  auto image = std::make_shared<ObjectImage>();
  image->body = object.body();
  image->xdata = object.xdata();
  image->reactors = object.reactors();
  image->extensionDictionary = object.extensionDictionary();
  image->owner = object.owner();
  image->erased = object.isErased();
  UndoEntry e;
  e.kind = UndoEntry::Changed;
  e.id = object.id();
  e.image = std::move(image);
  step.entries.push_back(std::move(e));
}

std::optional<std::wstring> UndoLog::undoStep(
    const std::function<void(const std::wstring&, const VarValue&)>& setVariable) {
  closeLooseStep();
  // A u inside a group takes back the whole group.
  endGroup();
  while (!steps_.empty() && steps_.back().mark) steps_.pop_back();
  if (steps_.empty()) return std::nullopt;
  UndoStep step = std::move(steps_.back());
  steps_.pop_back();
  stepOpen_ = false;
  replaying_ = true;
  ++changeCount_;
  for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) {
    if (touchedHook && (it->kind == UndoEntry::Created || it->kind == UndoEntry::Changed)) touchedHook(it->id);
    switch (it->kind) {
      case UndoEntry::Created:
        if (db::Object* o = db_ ? db_->get(it->id) : nullptr) o->setErased(true);
        break;
      case UndoEntry::Changed:
        if (db::Object* o = db_ ? db_->get(it->id) : nullptr) {
          o->body() = it->image->body;
          o->xdata() = it->image->xdata;
          o->reactors() = it->image->reactors;
          o->setExtensionDictionary(it->image->extensionDictionary);
          o->setOwner(it->image->owner);
          o->setErased(it->image->erased);
        }
        break;
      case UndoEntry::Variable: setVariable(it->variable, it->value); break;
      case UndoEntry::Restore: it->restore(); break;
    }
  }
  replaying_ = false;
  return step.label;
}

bool UndoLog::hasMark() const {
  return std::any_of(steps_.begin(), steps_.end(), [](const UndoStep& s) { return s.mark; });
}

void UndoLog::dropLastMark() {
  if (lastIsMark()) steps_.pop_back();
}

size_t UndoLog::stepCount() const {
  return size_t(std::count_if(steps_.begin(), steps_.end(), [](const UndoStep& s) { return !s.mark; }));
}

}  // namespace zyn::editor

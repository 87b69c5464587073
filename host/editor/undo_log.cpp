// The editor's undo log.
#include "editor/undo_log.h"

#include <algorithm>

namespace zyn::editor {

void UndoLog::attach(db::Database& db, bool fresh) {
  if (!fresh && db_ == &db && db.changeObserver == this) return;
  if (fresh || db_ != &db) {
    steps_.clear();
    entries_.clear();
    touched_.clear();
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

uint32_t UndoLog::labelIndex(std::wstring_view label) {
  // Mostly the same command again.
  if (lastLabel_ < labels_.size() && labels_[lastLabel_] == label) return lastLabel_;
  auto it = std::find(labels_.begin(), labels_.end(), label);
  if (it == labels_.end()) it = labels_.emplace(labels_.end(), label);
  lastLabel_ = uint32_t(it - labels_.begin());
  return lastLabel_;
}

void UndoLog::pushStep(std::wstring_view label, bool mark) {
  steps_.push_back(UndoStep{labelIndex(label), mark, entries_.size()});
  touched_.clear();
}

size_t UndoLog::openStep() {
  if (!stepOpen_) {
    pushStep(L"GROUP", false);
    stepOpen_ = true;
    looseOpen_ = true;
  }
  return steps_.back().firstEntry;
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

void TouchedIds::clear() {
  firstCount_ = 0;
  few_.clear();
  if (!many_.empty()) many_.clear();
}

void UndoLog::beginCommand(const std::wstring& label) {
  if (commandDepth_++ > 0 || groupOpen_) return;
  closeLooseStep();
  pushStep(label, false);
  stepOpen_ = true;
}

void UndoLog::endCommand() {
  if (commandDepth_ == 0 || --commandDepth_ > 0) return;
  if (!groupOpen_) stepOpen_ = false;
}

void UndoLog::beginGroup() {
  if (groupOpen_) endGroup();
  closeLooseStep();
  pushStep(L"GROUP", false);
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
  pushStep(L"", true);
  stepOpen_ = false;
}

void UndoLog::recordVariable(const std::wstring& name, const VarValue& old) {
  if (replaying_) return;
  const size_t first = openStep();
  // The first value a step saw is the one to go back to.
  for (size_t i = first; i < entries_.size(); ++i)
    if (entries_[i].kind == UndoEntry::Variable && entries_[i].variable == name) return;
  UndoEntry e;
  e.kind = UndoEntry::Variable;
  e.variable = name;
  e.value = old;
  entries_.push_back(std::move(e));
}

void UndoLog::recordRestore(std::function<void()> restore) {
  if (replaying_) return;
  UndoEntry e;
  e.kind = UndoEntry::Restore;
  e.restore = std::move(restore);
  openStep();
  entries_.push_back(std::move(e));
}

void UndoLog::created(const db::Object& object) {
  ++changeCount_;
  if (touchedHook) touchedHook(object.id());
  if (replaying_) return;
  openStep();
  UndoEntry e;
  e.kind = UndoEntry::Created;
  e.id = object.id();
  entries_.push_back(std::move(e));
  touched_.insert(object.id().value);
}

void UndoLog::changing(const db::Object& object) {
  ++changeCount_;
  if (touchedHook) touchedHook(object.id());
  if (replaying_) return;
  openStep();
  if (!touched_.insert(object.id().value)) return;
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
  entries_.push_back(std::move(e));
}

std::optional<std::wstring> UndoLog::undoStep(
    const std::function<void(const std::wstring&, const VarValue&)>& setVariable) {
  closeLooseStep();
  // A u inside a group takes back the whole group.
  endGroup();
  while (!steps_.empty() && steps_.back().mark) steps_.pop_back();
  if (steps_.empty()) return std::nullopt;
  const UndoStep step = steps_.back();
  steps_.pop_back();
  // Taken out of the log before they are replayed, as the step is.
  std::vector<UndoEntry> entries(std::make_move_iterator(entries_.begin() + ptrdiff_t(step.firstEntry)),
                                 std::make_move_iterator(entries_.end()));
  entries_.resize(step.firstEntry);
  stepOpen_ = false;
  replaying_ = true;
  ++changeCount_;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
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
  return labels_[step.label];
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

// The module's file services (acfileio.h, acfsreplace.h, acedFindFile) on the current host's
// drive map, code page and support path.
#include <cerrno>
#include <cwchar>

#include "acedads.h"
#include "acfileio.h"
#include "acfsreplace.h"
#include "api/platform_access.h"
#include "platform/file_calls.h"
#include "platform/file_guards.h"
#include "platform/file_search.h"
#include "platform/find_file.h"
#include "platform/paths.h"
#include "platform/replacement.h"
#include "platform/utf8.h"

namespace {

using zyn::currentPlatformSettings;
namespace platform = zyn::platform;

std::wstring widened(const char* narrow) { return platform::widenedText(narrow, currentPlatformSettings()); }

}  // namespace

std::FILE* acfsOpen(const ACHAR* path, const ACHAR* mode) {
  return platform::openStream(path, mode, currentPlatformSettings());
}

std::FILE* acfsOpen(const char* path, const char* mode) {
  std::wstring wmode = mode ? zyn::fromUtf8(mode) : std::wstring();
  return acfsOpen(path ? widened(path).c_str() : nullptr, mode ? wmode.c_str() : nullptr);
}

bool acfsRemove(const ACHAR* path) { return platform::removeFile(path, currentPlatformSettings()); }
bool acfsRemove(const char* path) { return path && acfsRemove(widened(path).c_str()); }

bool acfsRename(const ACHAR* from, const ACHAR* to) {
  return platform::renameEntry(from, to, currentPlatformSettings());
}

bool acfsRename(const char* from, const char* to) {
  if (!from || !to) {
    errno = ENOENT;
    return false;
  }
  return acfsRename(widened(from).c_str(), widened(to).c_str());
}

bool acfsCopy(const ACHAR* from, const ACHAR* to, bool failIfExists) {
  return platform::copyFile(from, to, failIfExists, currentPlatformSettings());
}

bool acfsMakeFolder(const ACHAR* path) { return platform::makeFolder(path, currentPlatformSettings()); }
bool acfsRemoveFolder(const ACHAR* path) { return platform::removeFolder(path, currentPlatformSettings()); }
bool acfsRemoveTree(const ACHAR* path) { return platform::removeTree(path, currentPlatformSettings()); }
bool acfsExists(const ACHAR* path) { return platform::pathExists(path, currentPlatformSettings()); }

std::wstring acfsCurrentFolder() { return platform::currentFolderPath(currentPlatformSettings()); }
bool acfsSetCurrentFolder(const ACHAR* path) {
  return platform::setCurrentFolderPath(path, currentPlatformSettings());
}

bool acfsGetEnv(const ACHAR* name, std::wstring* value) {
  return platform::environmentValue(name, value, currentPlatformSettings());
}
bool acfsSetEnv(const ACHAR* name, const ACHAR* value) { return platform::setEnvironmentValue(name, value); }

void acfsSplitPath(const ACHAR* path, std::wstring* drive, std::wstring* folder, std::wstring* name,
                   std::wstring* ext) {
  platform::splitModulePath(path ? std::wstring_view(path) : std::wstring_view(), drive, folder, name, ext);
}

// --- folder search ----------------------------------------------------------------------------

struct AcfsFind {
  std::vector<AcfsFindData> entries;
  size_t next = 0;
};

AcfsFind* acfsFindFirst(const ACHAR* pattern, AcfsFindData* data) {
  if (!pattern || !*pattern || !data) {
    errno = ENOENT;
    return nullptr;
  }
  std::optional<platform::FolderSearch> search = platform::searchFolder(pattern, currentPlatformSettings());
  if (!search || search->entries.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  auto* find = new AcfsFind{std::move(search->entries), 1};
  *data = find->entries[0];
  return find;
}

bool acfsFindNext(AcfsFind* search, AcfsFindData* data) {
  if (!search || !data || search->next >= search->entries.size()) {
    errno = ENOENT;
    return false;
  }
  *data = search->entries[search->next++];
  return true;
}

void acfsFindClose(AcfsFind* search) { delete search; }

// --- atomic replacement -----------------------------------------------------------------------

// The replacement meets the faults the current host's settings hold when it is made.
struct AcfsReplacement::Impl {
  platform::FileReplacement replacement{currentPlatformSettings()};
};

AcfsReplacement::AcfsReplacement() : impl_(std::make_unique<Impl>()) {}
AcfsReplacement::~AcfsReplacement() = default;

bool AcfsReplacement::open(const ACHAR* target) {
  std::optional<std::string> host = platform::mappedPath(target, currentPlatformSettings());
  if (!host) return false;
  // A new file takes a name Windows can hold; an existing one is rewritten under its own.
  if (!platform::holdsWindowsNames(target) && !platform::pathExists(target, currentPlatformSettings())) {
    errno = EINVAL;
    return false;
  }
  return impl_->replacement.open(*host);
}

bool AcfsReplacement::open(const char* target) {
  if (!target) {
    errno = ENOENT;
    return false;
  }
  return open(widened(target).c_str());
}

bool AcfsReplacement::write(const void* data, std::size_t size) {
  if (!data && size > 0) {
    impl_->replacement.abort();
    errno = EINVAL;
    return false;
  }
  return impl_->replacement.write(data, size);
}

bool AcfsReplacement::appendFrom(std::FILE* source, std::uint64_t count, std::uint64_t* copied) {
  std::uint64_t ignored = 0;
  return impl_->replacement.appendFrom(source, count, copied ? copied : &ignored);
}

bool AcfsReplacement::commit() { return impl_->replacement.commit(); }
void AcfsReplacement::abort() { impl_->replacement.abort(); }
bool AcfsReplacement::isOpen() const { return impl_->replacement.isOpen(); }

bool acfsReplaceFile(const ACHAR* target, const void* data, std::size_t size) {
  AcfsReplacement out;
  return out.open(target) && out.write(data, size) && out.commit();
}

// --- finding a file ---------------------------------------------------------------------------

int acedFindFile(const ACHAR* fname, ACHAR* result, size_t bufLen) {
  if (!fname || !*fname || !result || bufLen == 0) return RTERROR;
  const platform::PlatformSettings& settings = currentPlatformSettings();
  std::string found = platform::findFile(fname, settings);
  if (found.empty()) return RTERROR;
  std::wstring answer = platform::toWindowsPath(found, settings.drives);
  if (answer.size() + 1 > bufLen) return RTERROR;
  std::wmemcpy(result, answer.c_str(), answer.size() + 1);
  return RTNORM;
}

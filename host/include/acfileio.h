// The host's file calls. The module uses these instead of the C library's and the system's own.
//
// Paths are Windows paths as the module knows them: backslashes or slashes, drive letters
// (X: for a folder set per drive, Z: for the machine's root), letter case ignored where a name
// exists in another case. Narrow names are text of the system code page. A relative path is
// relative to the current folder. Every path the host hands back is in Windows form (X:\...).
//
// Calls report success as true; on failure errno holds the reason. None of them throws.
//
// As on Windows: no file or folder is created under a name with ? * : < > | " in a component
// (EINVAL; an existing file is opened whatever its name), and a read-only file (one without the
// owner's write bit, whoever runs the host) is never opened for writing, replaced or deleted
// (EACCES).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "adsdef.h"

// --- byte streams --------------------------------------------------------------------------
// Opens a byte stream as fopen does. The mode is a C mode ("rb", "w+", "ab", ...); the text flag
// "t" and the Windows-only flags are accepted and ignored, and text is never translated. A
// folder cannot be opened. Close the stream with fclose.
std::FILE* acfsOpen(const ACHAR* path, const ACHAR* mode);
std::FILE* acfsOpen(const char* path, const char* mode);

// --- files and folders ---------------------------------------------------------------------
// Deletes a file (not a folder).
bool acfsRemove(const ACHAR* path);
bool acfsRemove(const char* path);
// Renames or moves a file or folder. An existing target is never replaced: the call fails
// instead. A change of letter case alone ("a.txt" to "A.TXT") is a rename.
bool acfsRename(const ACHAR* from, const ACHAR* to);
bool acfsRename(const char* from, const char* to);
// Copies a file. An existing target is replaced unless failIfExists; the copy is flushed to
// the disk before it takes the target's place, and a failed copy leaves the target as it was.
bool acfsCopy(const ACHAR* from, const ACHAR* to, bool failIfExists = false);
// Creates one folder (its parent must exist; an existing folder is a failure).
bool acfsMakeFolder(const ACHAR* path);
// Removes an empty folder.
bool acfsRemoveFolder(const ACHAR* path);
// Deletes a file, or a folder with everything in it. A last component with the wildcards * and ?
// deletes every entry it matches. Fails when nothing is there. A symbolic link is deleted as a
// link, never followed. A drive's root, the machine's, and a folder that holds a drive's root are
// never deleted (EACCES), judged by where the path leads; a wildcard in a root's folder ("C:\*")
// is refused as the root itself.
bool acfsRemoveTree(const ACHAR* path);
// Whether a file or folder of that name exists.
bool acfsExists(const ACHAR* path);

// --- current folder and environment --------------------------------------------------------
// The current folder in Windows form, without a trailing backslash unless it is a drive's root.
std::wstring acfsCurrentFolder();
bool acfsSetCurrentFolder(const ACHAR* path);
// An environment variable (the name's letter case ignored, as on Windows). False when not set.
bool acfsGetEnv(const ACHAR* name, std::wstring* value);
// Sets an environment variable; a null value removes it.
bool acfsSetEnv(const ACHAR* name, const ACHAR* value);

// --- path splitting ------------------------------------------------------------------------
// Splits a path as the system's splitter does, by its characters alone: the drive is a letter
// and a colon ("C:"), the folder runs to the last backslash or slash inclusive ("\A\B\"), the
// extension is the last part's last dot and what follows (".dwg"), the name what lies between.
// Any of the outputs may be null; a missing part is empty. For "C:\A\B\c.dwg": "C:", "\A\B\",
// "c", ".dwg".
void acfsSplitPath(const ACHAR* path, std::wstring* drive, std::wstring* folder, std::wstring* name,
                   std::wstring* ext);

// --- folder search -------------------------------------------------------------------------
// One entry found by a folder search.
struct AcfsFindData {
  std::wstring name;        // the entry's bare name
  bool isFolder = false;    // the directory attribute
  std::uint64_t size = 0;   // bytes; 0 for a folder
};

struct AcfsFind;  // a search in progress

// Starts a search for a pattern: a path whose last part may hold the wildcards * and ? (matched
// as the system matches them, letter case ignored). Entries come in the order of their names,
// letter case ignored; a folder other than a drive's root also lists "." and ".." first when
// the pattern matches them, as the system does. Fills *data with the first entry and returns
// the search, or null when nothing matches. Every search returned is ended with acfsFindClose.
AcfsFind* acfsFindFirst(const ACHAR* pattern, AcfsFindData* data);
// The next entry; false when there are no more.
bool acfsFindNext(AcfsFind* search, AcfsFindData* data);
void acfsFindClose(AcfsFind* search);

// The host's atomic file replacement, for every rewrite of a file.
//
//   AcfsReplacement out;
//   if (!out.open(L"C:\\lib\\ZYN.SLB")) return;   // nothing changed
//   for (...) if (!out.write(chunk, n)) return;    // the old file stays as it was
//   if (!out.commit()) return;                      // the old file stays as it was
//
// What was written replaces the target as a whole when commit succeeds; on any failure, and
// when the object goes away without commit, the target stays byte for byte as it was and the
// temporary file (a uniquely named file in the target's folder) is removed. The target need
// not exist yet (a new target takes a name Windows can hold). A read-only target is refused and
// stays as it is. Paths are mapped as for the host's other file calls (acfileio.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "adsdef.h"

class AcfsReplacement {
 public:
  AcfsReplacement();
  ~AcfsReplacement();
  AcfsReplacement(const AcfsReplacement&) = delete;
  AcfsReplacement& operator=(const AcfsReplacement&) = delete;

  bool open(const ACHAR* target);
  bool open(const char* target);  // a narrow name of the system code page
  // Appends bytes. After a failure the replacement is over: later calls fail too.
  bool write(const void* data, std::size_t size);
  // Appends up to count bytes of an open file (from acfsOpen) from its position, as one write,
  // copied by the system without passing through the caller; the file's position ends behind
  // them. *copied says how many came: fewer when the file ends first. A failing read of the
  // file ends the replacement as a failing write does.
  bool appendFrom(std::FILE* source, std::uint64_t count, std::uint64_t* copied);
  // Flushes what was written to the disk and puts it in the target's place.
  bool commit();
  // Drops what was written; the target stays as it was.
  void abort();
  bool isOpen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Replaces the target's content with the bytes in one step, as above.
bool acfsReplaceFile(const ACHAR* target, const void* data, std::size_t size);

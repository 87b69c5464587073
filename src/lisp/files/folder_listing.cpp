// (fdfiles pattern [n] [flag]): the entries of a folder that match a wildcard pattern.
#include <cstdint>
#include <string>

#include "acfileio.h"
#include "common/arguments.h"
#include "common/result_chain.h"
#include "common/utf16.h"
#include "lisp/files/files_functions.h"

namespace zyn::files {

using zyn::common::ResultChain;
using zyn::common::stringArgument;

namespace {

struct ListingOptions {
  std::int32_t cut = -1;   // 0 lists folders too; above 0 the characters dropped from each name
  bool withSizes = false;  // each entry as (name size)
};

// n may be left out before the flag; the flag counts only as T.
ListingOptions listingOptions(const resbuf* node) {
  ListingOptions options;
  if (std::optional<std::int32_t> n = zyn::common::truncatedNumber(node)) {
    options.cut = *n;
    node = node->rbnext;
  }
  options.withSizes = node != nullptr && node->restype == RTT;
  return options;
}

// The name without its last cut characters (UTF-16 code units); none is left of a shorter name.
std::wstring shortened(const std::wstring& name, std::int32_t cut) {
  if (cut <= 0) return name;
  const std::size_t units = zyn::common::utf16Length(name);
  const std::size_t drop = static_cast<std::size_t>(cut);
  return drop >= units ? std::wstring() : zyn::common::utf16Prefix(name, units - drop);
}

void addEntry(const AcfsFindData& entry, const ListingOptions& options, ResultChain* list) {
  const std::wstring name = shortened(entry.name, options.cut);
  if (!options.withSizes) {
    list->addString(name.c_str());
    return;
  }
  list->beginList();
  list->addString(name.c_str());
  list->addReal(static_cast<double>(entry.size));
  list->endList();
}

}  // namespace

int lsp_fdfiles(resbuf* args) {
  const ACHAR* pattern = stringArgument(args);
  if (pattern == nullptr) return RTNORM;
  const ListingOptions options = listingOptions(args->rbnext);
  AcfsFindData entry;
  AcfsFind* search = acfsFindFirst(pattern, &entry);
  if (search == nullptr) return RTNORM;
  ResultChain list;
  bool listed = false;
  do {
    // Folders, "." and ".." among them, are listed only when n is 0.
    if (entry.isFolder && options.cut != 0) continue;
    addEntry(entry, options, &list);
    listed = true;
  } while (acfsFindNext(search, &entry));
  acfsFindClose(search);
  if (!listed) return RTNORM;  // every match skipped: an empty list, nil
  list.returnToLisp();
  return RTNORM;
}

}  // namespace zyn::files

// The routines of the block-library merge that read the target library.
#pragma once

#include <cstdio>
#include <string>

namespace zyn::slides {

// From the start of the file: 2 when the header is wrong, 1 when an entry carries the stamp,
// 0 otherwise. An empty stamp (a slide put by another program) identifies nothing.
int SlbFindStamp(const std::string& stamp, std::FILE* file);

// The next free name for a slide in the library: characters 0 and 1 of name (character 1
// replaced by category unless it is 0), the largest number of that category in the library plus
// one, and name's suffix of three letters. 0 when the header is wrong, else 1.
int SlbNextName(std::string* out, const std::string& name, char category, std::FILE* file);

// The short name: the category character and the number without leading zeros.
std::string SlbShortName(const std::string& name);

}  // namespace zyn::slides

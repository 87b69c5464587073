// The word library file: a directory of 50 named categories, each with a block of 100 words.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zyn::files {

// Reads the library from the start of the file: without a category the names of the categories
// in use, with one the words of the first category in use of that name (narrow texts of the
// system code page, byte for byte). Every read is bounded by the file: a block that does not lie
// whole inside it gives no words. False when the directory cannot be read.
bool readWordLibrary(std::FILE* file, const std::string* category, std::vector<std::string>* texts);

}  // namespace zyn::files

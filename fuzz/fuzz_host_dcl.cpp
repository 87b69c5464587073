// Fuzz target of the DCL reader: any text either reads as dialog definitions or names a problem
// with its line; every tile of what was read has a size. Includes come back as the same text,
// so that nested and looping includes are exercised too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "io/dcl_reader.h"
#include "platform/text_encoding.h"

namespace {

void measure(const zyn::dcl::Tile& tile) {
  (void)zyn::dcl::tileSize(tile);
  for (const zyn::dcl::Tile& child : tile.children) measure(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text = zyn::platform::decodeText(std::string_view(reinterpret_cast<const char*>(data), size), "GBK");
  zyn::dcl::IncludeReader includes = [&text](const std::wstring&) {
    return std::optional<std::pair<std::wstring, std::string>>(std::make_pair(text, std::string("again.dcl")));
  };
  zyn::dcl::DclFile file;
  zyn::dcl::DclProblem problem;
  if (!zyn::dcl::readDcl(text, "fuzz.dcl", includes, file, problem)) {
    (void)problem.text();
    return 0;
  }
  for (const auto& [name, tile] : file.definitions) measure(tile);
  return 0;
}

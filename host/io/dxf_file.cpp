// The host's drawing as a DXF file: load makes a new drawing of the file, save writes it.
#include "io/dxf_file.h"

#include "api/host.h"
#include "db/database.h"

namespace zyn {

bool loadDxf(Host& host, const std::string& path, std::string* error) {
  auto db = io::readDxfFile(path, host.options().codepage, error);
  if (!db) return false;
  host.newDrawing(std::move(db));
  return true;
}

bool saveDxf(Host& host, const std::string& path, std::string* error) {
  return io::writeDxfFile(host.database(), path, error);
}

}  // namespace zyn

// Fuzz target of the DXF reader: any bytes either load as a drawing or give a message; a loaded
// drawing's entities can be listed and measured.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "db/entity_data.h"
#include "db/geometry.h"
#include "io/dxf_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  auto db = zyn::io::readDxf(in, "GBK", &error);
  if (!db) return 0;
  for (zyn::db::ObjectId id = db->firstEntity(); !id.isNull(); id = db->nextEntity(id)) {
    (void)zyn::db::entget(*db, id);
    zyn::db::Extents extents;
    (void)zyn::db::entityExtents(*db, *db->get(id), extents);
  }
  return 0;
}

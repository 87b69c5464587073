// Loading and saving drawings as ASCII DXF.
#pragma once

#include <istream>
#include <memory>
#include <string>

namespace zyn {
namespace db {
class Database;
}
namespace platform {
struct PlatformSettings;
}
}  // namespace zyn

namespace zyn::io {

// Reads an ASCII DXF of any version into a new database. Null with a message a person can act on
// (binary DXF, DWG, a corrupt or truncated file) in *error.
std::unique_ptr<db::Database> readDxf(std::istream& in, const std::string& systemCodepage, std::string* error);
std::unique_ptr<db::Database> readDxfFile(const std::string& path, const std::string& systemCodepage,
                                          std::string* error);
// Writes the database as an R2000 DXF through the atomic replacement: on any failure the file
// that was there stays as it was (the settings' replacement faults apply to it).
bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  std::string* error);

}  // namespace zyn::io

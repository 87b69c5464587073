// Loading and saving drawings as ASCII DXF.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
enum class DxfVersion {
  R12,    // AC1009, for old programs: what R12 cannot hold is left out
  R2000,  // AC1015
  R2018,  // AC1032: text in UTF-8
};

// "R12", "R2000" or "R2018" (any case); empty for another name.
std::optional<DxfVersion> dxfVersionFromName(std::string_view name);
// What a save writes unless told otherwise: R2018 for a drawing read from an R2007 or later file,
// so that a round trip never takes it to an older version; R2000 for every other drawing.
DxfVersion defaultSaveVersion(const db::Database& db);

// Writes the database as a DXF of the version through the atomic replacement: on any failure the
// file that was there stays as it was (the settings' replacement faults apply to it). What the
// version cannot hold and is left out is named in *warning (empty when nothing was).
bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  DxfVersion version, std::string* warning, std::string* error);
// The same with the number of threads that format the entities: 0 lets the machine decide (one
// for a small drawing), 1 formats them all on the calling thread. The file is the same with any.
bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  DxfVersion version, unsigned threads, std::string* warning, std::string* error);
// The same in the drawing's default save version.
bool writeDxfFile(const db::Database& db, const std::string& path, const platform::PlatformSettings& settings,
                  std::string* error);

}  // namespace zyn::io

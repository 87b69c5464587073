// The working database and its facade.
#include "db/working_database.h"

#include "acdbads.h"
#include "api/host.h"

namespace zyn::db {

// Until the Host holds its drawing's database, each Host gets one here.
Database& workingDatabase() {
  static std::unique_ptr<Database> db;
  static Host* owner = nullptr;
  Host* host = Host::current();
  if (!db || host != owner) {
    db = std::make_unique<Database>();
    owner = host;
  }
  return *db;
}

}  // namespace zyn::db

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
  zyn::db::Database& db = zyn::db::workingDatabase();
  if (!db.facade) db.facade = std::make_shared<AcDbDatabase>(db);
  return static_cast<AcDbDatabase*>(db.facade.get());
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}

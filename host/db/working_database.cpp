// The drawing database a Host holds, and its facade for the toolkit.
#include "db/working_database.h"

#include "acdbads.h"
#include "api/host.h"
#include "io/dxf_text.h"

namespace zyn {

db::Database& Host::database() {
  if (!database_) {
    database_ = std::make_shared<db::Database>();
    database_->codepage = io::dwgCodepageOfSystem(options_.codepage);
  }
  return *database_;
}

void Host::newDrawing(std::unique_ptr<db::Database> drawing) {
  nextDrawing_ = std::move(drawing);
  newDrawing();
}

}  // namespace zyn

namespace zyn::db {

Database& workingDatabase() { return Host::get().database(); }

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

// The drawing database a Host holds, and the toolkit's view of it.
#include "acdbads.h"
#include "api/host.h"
#include "db/database.h"
#include "io/dxf_text.h"

namespace zyn {

db::Database& Host::database() {
  if (!database_) {
    database_ = std::make_shared<db::Database>();
    database_->codepage = io::dwgCodepageOfSystem(options_.codepage);
  }
  return *database_;
}

std::shared_ptr<db::Database> Host::sharedDatabase() const { return database_; }

void Host::newDrawing(std::unique_ptr<db::Database> drawing) {
  nextDrawing_ = std::move(drawing);
  newDrawing();
}

}  // namespace zyn

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const { return acdbDatabaseOf(host_.database()); }

AcDbHostApplicationServices* acdbHostApplicationServices() { return &zyn::Host::get().applicationServices(); }

// What a database holds, as entget lists (see database_contents.h).
#include "database_contents.h"

#include <string>

namespace zyn::iotest {

std::vector<db::Groups> everything(const db::Database& d) {
  std::vector<db::Groups> all;
  std::vector<std::wstring> apps = {L"*"};
  auto add = [&](db::ObjectId id) {
    if (auto data = db::entget(d, id, &apps)) all.push_back(*data);
  };
  for (db::ObjectId id = d.firstEntity(); !id.isNull(); id = d.nextEntity(id)) add(id);
  for (int k = 0; k < db::kTableCount; ++k)
    for (db::ObjectId id : d.get(d.table(db::TableKind(k)))->children()) {
      add(id);
      const db::Object* record = d.get(id);
      for (db::ObjectId e : record->children()) add(e);
      if (!record->blockBegin.isNull()) add(record->blockBegin);
    }
  return all;
}

}  // namespace zyn::iotest

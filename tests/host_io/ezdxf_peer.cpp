// The other program that checks our files (see ezdxf_peer.h).
#include "ezdxf_peer.h"

#include "db/entity_data.h"

namespace zyn::iotest {

std::string ezdxfPeer() {
  return std::string(ZYN_EZDXF_PYTHON) + " " + std::string(ZYN_SOURCE_DIR) + "/tests/host_io/ezdxf_peer.py";
}

std::map<std::wstring, int> countsByLayout(const db::Database& d) {
  std::map<std::wstring, int> counts;
  for (db::ObjectId id = d.firstEntity(); !id.isNull(); id = d.nextEntity(id)) {
    const db::Object* o = d.get(id);
    if (!d.isLayoutBlock(o->owner())) continue;  // a vertex or attribute, not an entity of its own
    auto list = db::entget(d, id);
    const db::Group* layout = list ? db::findGroup(*list, 410) : nullptr;
    ++counts[layout && layout->str() ? *layout->str() : L"(none)"];
  }
  return counts;
}

}  // namespace zyn::iotest

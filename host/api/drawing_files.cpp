// The host-level glue of the DXF files and pictures: which drawing, which settings, which screen.
#include "api/drawing_files.h"

#include <vector>

#include "api/host.h"
#include "db/database.h"
#include "editor/editor.h"
#include "editor/sysvars.h"
#include "io/dxf_file.h"
#include "io/render.h"

namespace zyn {

bool loadDxf(Host& host, const std::string& path, std::string* error) {
  auto db = io::readDxfFile(path, host.options().codepage, error);
  if (!db) return false;
  host.newDrawing(std::move(db));
  host.sysvars().setDrawingFile(path);
  return true;
}

bool saveDxf(Host& host, const std::string& path, std::string* error) {
  return io::writeDxfFile(host.database(), path, host.platformSettings(), error);
}

bool saveDxf(Host& host, const std::string& path, std::optional<io::DxfVersion> version, std::string* warning,
             std::string* error) {
  return io::writeDxfFile(host.database(), path, host.platformSettings(),
                          version.value_or(io::defaultSaveVersion(host.database())), warning, error);
}

io::Picture currentPicture(Host& host) {
  std::vector<io::RecordedVector> shown;
  for (const editor::ScreenVector& v : host.editor().screen().vectors()) {
    shown.push_back({v.worldFrom.x, v.worldFrom.y, v.worldTo.x, v.worldTo.y, v.colour < 0 ? 7 : v.colour,
                     v.highlighted});
  }
  return io::renderDrawing(host.database(), host.platformSettings(), shown);
}

int renderCurrentDrawing(Host& host, const std::string& output, std::ostream& err) {
  return io::writeRenderedPicture(currentPicture(host), "the drawing", output, host.platformSettings(), err);
}

}  // namespace zyn

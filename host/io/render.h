// Pictures of drawings and slides as zyn3 makes them: `zyn3 render IN OUT` and `--png FILE`.
#pragma once

#include <iosfwd>
#include <string>

#include "io/picture.h"

namespace zyn {
class Host;
namespace db {
class Database;
}
}  // namespace zyn

namespace zyn::io {

// Whether an input names a slide (FILE.sld) or a slide of a library (LIB.slb:NAME) rather
// than a drawing; letter case of the extension ignored.
bool namesSlide(const std::string& input);

// The picture of a slide input (a path of this machine). A malformed slide gives what could
// be read, with the problems in the picture; false with *error when nothing could be read.
bool loadSlidePicture(const std::string& input, Picture& picture, std::string* error);

// `zyn3 render IN OUT`: a slide or a drawing file (DXF) as a PNG, SVG or PDF picture.
// Exit status: 0 written; 1 written, but the input had problems (each one told on err);
// 2 nothing written (the reason told on err). A failed run leaves OUT as it was.
int renderCommand(Host& host, const std::string& input, const std::string& output, std::ostream& err);

// The picture of a drawing, its texts drawn from fonts along the host's search path.
Picture renderDrawing(Host& host, const db::Database& drawing);
// The current drawing with what is on the screen over it (the vectors programs drew).
Picture currentPicture(Host& host);

// `--png FILE` after a run: the host's current drawing; exit status as above.
int renderCurrentDrawing(Host& host, const std::string& output, std::ostream& err);

}  // namespace zyn::io

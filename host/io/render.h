// Pictures of drawings and slides as zyn3 makes them: `zyn3 render IN OUT` and `--png FILE`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "io/picture.h"
#include "platform/platform_settings.h"

namespace zyn::db {
class Database;
}

namespace zyn::io {

// Whether an input names a slide (FILE.sld) or a slide of a library (LIB.slb:NAME) rather
// than a drawing; letter case of the extension ignored.
bool namesSlide(const std::string& input);

// The picture of a slide input (a path of this machine); the names in a library are narrow
// text of the settings' code page. A malformed slide gives what could be read, with the
// problems in the picture; false with *error when nothing could be read.
bool loadSlidePicture(const std::string& input, const platform::PlatformSettings& settings, Picture& picture,
                      std::string* error);

// `zyn3 render IN OUT`: a slide or a drawing file (DXF) as a PNG, SVG or PDF picture.
// Exit status: 0 written; 1 written, but the input had problems (each one told on err);
// 2 nothing written (the reason told on err). A failed run leaves OUT as it was.
int renderCommand(const std::string& input, const std::string& output, const platform::PlatformSettings& settings,
                  std::ostream& err);

// The picture of a drawing, its texts drawn from fonts along the settings' support path, with
// the vectors given (what a program drew on the screen) over it.
Picture renderDrawing(const db::Database& drawing, const platform::PlatformSettings& settings,
                      const std::vector<RecordedVector>& overlay = {});

// Writes a picture made without a file to read (`--png FILE`); what names its input in the
// messages is inputLabel. Exit status as above.
int writeRenderedPicture(const Picture& picture, const std::string& inputLabel, const std::string& output,
                         const platform::PlatformSettings& settings, std::ostream& err);

}  // namespace zyn::io

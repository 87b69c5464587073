// The host's drawing and files: loading and saving it as DXF, and its picture with the screen.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "io/dxf_file.h"
#include "io/picture.h"

namespace zyn {

class Host;

// Makes the file the host's drawing (a new drawing with that content).
bool loadDxf(Host& host, const std::string& path, std::string* error);
// Saves the host's drawing (in its default save version unless one is given); what the version
// could not hold is named in *warning.
bool saveDxf(Host& host, const std::string& path, std::string* error);
bool saveDxf(Host& host, const std::string& path, std::optional<io::DxfVersion> version, std::string* warning,
             std::string* error);

// The host's drawing with what is on its screen over it (the vectors programs drew).
io::Picture currentPicture(Host& host);
// `--png FILE` after a run: that picture written; exit status as io::renderCommand's.
int renderCurrentDrawing(Host& host, const std::string& output, std::ostream& err);

}  // namespace zyn

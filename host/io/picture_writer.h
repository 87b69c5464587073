// Draws a picture with cairo into a PNG, SVG or PDF file.
#pragma once

#include <optional>
#include <string>

#include "io/picture.h"
#include "platform/platform_settings.h"

namespace zyn::io {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (letter case ignored), or nothing.
std::optional<PictureFormat> pictureFormatFor(const std::string& path);

struct PictureOptions {
  int longSide = 1600;   // pixels (PNG) or points (SVG, PDF) of the longer side
  double margin = 0.03;  // of the longer side, on every side
};

// The bytes of the picture in the format. Every picture has a white background.
bool encodePicture(const Picture& picture, PictureFormat format, std::string& bytes, std::string* error,
                   const PictureOptions& options = {});

// Writes the picture to a file of this machine, replacing it only when the whole picture was
// written; the format comes from the file's extension. The settings' replacement faults apply.
bool writePicture(const Picture& picture, const std::string& hostPath, const PictureOptions& options,
                  const platform::PlatformSettings& settings, std::string* error);
inline bool writePicture(const Picture& picture, const std::string& hostPath,
                         const platform::PlatformSettings& settings, std::string* error) {
  return writePicture(picture, hostPath, PictureOptions{}, settings, error);
}

}  // namespace zyn::io

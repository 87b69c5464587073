// The render command: reads the input, makes its picture, writes it, and tells what was wrong.
#include "io/render.h"

#include <ostream>

#include "db/database.h"
#include "io/binary_file.h"
#include "io/drawing_picture.h"
#include "io/dxf_file.h"
#include "io/picture_writer.h"
#include "io/slide_picture.h"
#include "io/slide_reader.h"
#include "platform/codepage.h"
#include "platform/find_file.h"
#include "platform/utf8.h"

namespace zyn::io {
namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// LIB.slb:NAME split at the colon after the library's extension; npos when there is none.
size_t libraryColon(const std::string& input) {
  size_t at = lower(input).rfind(".slb:");
  return at == std::string::npos ? at : at + 4;
}

// Names in a library are narrow text of the system code page; a person reads UTF-8.
std::string shownName(const std::string& narrow, const std::string& codepage) {
  return toUtf8(platform::toWide(narrow, codepage));
}

std::string libraryNames(const SlideLibrary& lib, const std::string& codepage) {
  constexpr size_t kShown = 30;
  std::string names;
  for (size_t i = 0; i < lib.entries.size() && i < kShown; ++i)
    names += (names.empty() ? "" : ", ") + shownName(lib.entries[i].name, codepage);
  if (lib.entries.size() > kShown) names += ", and " + std::to_string(lib.entries.size() - kShown) + " more";
  return names.empty() ? "none" : names;
}

bool loadLibrarySlide(const std::string& input, size_t colon, const std::string& codepage, Picture& picture,
                      std::string* error) {
  std::string path = input.substr(0, colon), name = input.substr(colon + 1);
  std::vector<uint8_t> bytes;
  if (!readBinaryFile(path, bytes, error)) return false;
  SlideLibrary lib = readSlideLibrary(bytes);
  if (!lib.readable) {
    *error = path + ": " + lib.problems.front();
    return false;
  }
  const SlideLibraryEntry* entry = findLibrarySlide(lib, platform::toNarrow(fromUtf8(name), codepage));
  if (!entry) {
    *error = path + " has no slide " + name + " (its slides: " + libraryNames(lib, codepage) + ")";
    return false;
  }
  Slide slide = readSlide(std::span<const uint8_t>(bytes).subspan(entry->offset, entry->length));
  if (!slide.readable) {
    *error = input + ": " + slide.problems.front();
    return false;
  }
  picture = slidePicture(slide);
  for (const std::string& p : lib.problems) picture.addProblem(p);
  return true;
}

int finish(const Picture& picture, const std::string& input, const std::string& output,
           const platform::PlatformSettings& settings, std::ostream& err) {
  std::string error;
  if (!writePicture(picture, output, settings, &error)) {
    err << "zyn3: " << error << "\n";
    return 2;
  }
  // A damaged drawing can have a problem per entity; the first ones say what is wrong.
  constexpr size_t kShownProblems = 20;
  for (size_t i = 0; i < picture.problems.size() && i < kShownProblems; ++i)
    err << "zyn3: " << input << ": " << picture.problems[i] << "\n";
  if (picture.problems.size() > kShownProblems)
    err << "zyn3: " << input << ": and " << picture.problems.size() - kShownProblems << " more problems\n";
  return picture.problems.empty() ? 0 : 1;
}

}  // namespace

bool namesSlide(const std::string& input) {
  return endsWith(lower(input), ".sld") || libraryColon(input) != std::string::npos;
}

bool loadSlidePicture(const std::string& input, const platform::PlatformSettings& settings, Picture& picture,
                      std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  size_t colon = libraryColon(input);
  if (colon != std::string::npos) return loadLibrarySlide(input, colon, settings.codepage, picture, error);
  std::vector<uint8_t> bytes;
  if (!readBinaryFile(input, bytes, error)) return false;
  Slide slide = readSlide(bytes);
  if (!slide.readable) {
    *error = input + ": " + slide.problems.front();
    return false;
  }
  picture = slidePicture(slide);
  return true;
}

int renderCommand(const std::string& input, const std::string& output, const platform::PlatformSettings& settings,
                  std::ostream& err) {
  if (!pictureFormatFor(output)) {
    err << "zyn3: cannot tell the picture format of " << output << ": name it .png, .svg or .pdf\n";
    return 2;
  }
  if (endsWith(lower(input), ".slb")) {
    err << "zyn3: name the slide of the library as " << input << ":NAME\n";
    return 2;
  }
  Picture picture;
  std::string error;
  if (namesSlide(input)) {
    if (!loadSlidePicture(input, settings, picture, &error)) {
      err << "zyn3: " << error << "\n";
      return 2;
    }
    return finish(picture, input, output, settings, err);
  }
  std::unique_ptr<db::Database> drawing = readDxfFile(input, settings.codepage, &error);
  if (!drawing) {
    err << "zyn3: " << error << "\n";
    return 2;
  }
  return finish(renderDrawing(*drawing, settings), input, output, settings, err);
}

Picture renderDrawing(const db::Database& drawing, const platform::PlatformSettings& settings,
                      const std::vector<RecordedVector>& overlay) {
  FontCache fonts(settings);
  DrawingPictureOptions options;
  options.codepage = settings.codepage;
  // Hatches that name their pattern without its lines take it from the support path's file.
  std::string patternFile = platform::findFile(L"acad.pat", settings);
  std::vector<uint8_t> patternBytes;
  if (!patternFile.empty() && readBinaryFile(patternFile, patternBytes, nullptr))
    options.patternText.assign(patternBytes.begin(), patternBytes.end());
  Picture picture = drawingPicture(drawing, fonts, options);
  addRecordedVectors(picture, overlay);
  return picture;
}

int writeRenderedPicture(const Picture& picture, const std::string& inputLabel, const std::string& output,
                         const platform::PlatformSettings& settings, std::ostream& err) {
  if (!pictureFormatFor(output)) {
    err << "zyn3: cannot tell the picture format of " << output << ": name it .png, .svg or .pdf\n";
    return 2;
  }
  return finish(picture, inputLabel, output, settings, err);
}

}  // namespace zyn::io

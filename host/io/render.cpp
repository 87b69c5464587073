// The render command: reads the input, makes its picture, writes it, and tells what was wrong.
#include "io/render.h"

#include <ostream>

#include "api/host.h"
#include "db/database.h"
#include "db/working_database.h"
#include "editor/screen.h"
#include "io/binary_file.h"
#include "io/drawing_picture.h"
#include "io/dxf_file.h"
#include "io/picture_writer.h"
#include "io/slide_picture.h"
#include "io/slide_reader.h"
#include "platform/codepage.h"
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
std::string shownName(const std::string& narrow) { return toUtf8(platform::toWide(narrow)); }

std::string libraryNames(const SlideLibrary& lib) {
  constexpr size_t kShown = 30;
  std::string names;
  for (size_t i = 0; i < lib.entries.size() && i < kShown; ++i)
    names += (names.empty() ? "" : ", ") + shownName(lib.entries[i].name);
  if (lib.entries.size() > kShown) names += ", and " + std::to_string(lib.entries.size() - kShown) + " more";
  return names.empty() ? "none" : names;
}

bool loadLibrarySlide(const std::string& input, size_t colon, Picture& picture, std::string* error) {
  std::string path = input.substr(0, colon), name = input.substr(colon + 1);
  std::vector<uint8_t> bytes;
  if (!readBinaryFile(path, bytes, error)) return false;
  SlideLibrary lib = readSlideLibrary(bytes);
  if (!lib.readable) {
    *error = path + ": " + lib.problems.front();
    return false;
  }
  const SlideLibraryEntry* entry = findLibrarySlide(lib, platform::toNarrow(fromUtf8(name)));
  if (!entry) {
    *error = path + " has no slide " + name + " (its slides: " + libraryNames(lib) + ")";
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

int finish(const Picture& picture, const std::string& input, const std::string& output, std::ostream& err) {
  std::string error;
  if (!writePicture(picture, output, &error)) {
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

bool loadSlidePicture(const std::string& input, Picture& picture, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  size_t colon = libraryColon(input);
  if (colon != std::string::npos) return loadLibrarySlide(input, colon, picture, error);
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

int renderCommand(Host& host, const std::string& input, const std::string& output, std::ostream& err) {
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
    if (!loadSlidePicture(input, picture, &error)) {
      err << "zyn3: " << error << "\n";
      return 2;
    }
    return finish(picture, input, output, err);
  }
  std::unique_ptr<db::Database> drawing = readDxfFile(input, host.options().codepage, &error);
  if (!drawing) {
    err << "zyn3: " << error << "\n";
    return 2;
  }
  return finish(renderDrawing(host, *drawing), input, output, err);
}

Picture renderDrawing(Host& host, const db::Database& drawing) {
  FontCache fonts;
  DrawingPictureOptions options;
  options.codepage = host.options().codepage;
  return drawingPicture(drawing, fonts, options);
}

int renderCurrentDrawing(Host& host, const std::string& output, std::ostream& err) {
  if (!pictureFormatFor(output)) {
    err << "zyn3: cannot tell the picture format of " << output << ": name it .png, .svg or .pdf\n";
    return 2;
  }
  return finish(currentPicture(host), "the drawing", output, err);
}

Picture currentPicture(Host& host) {
  Picture picture = renderDrawing(host, db::workingDatabase());
  // What the program left on the screen (previews, XOR vectors) is drawn over the drawing.
  std::vector<RecordedVector> shown;
  for (const editor::ScreenVector& v : editor::currentScreen().vectors()) {
    shown.push_back({v.worldFrom.x, v.worldFrom.y, v.worldTo.x, v.worldTo.y, v.colour < 0 ? 7 : v.colour,
                     v.highlighted});
  }
  addRecordedVectors(picture, shown);
  return picture;
}

}  // namespace zyn::io

// The host's dialogs: DCL files found and read, dialogs opened from them, their tiles, and a
// dialog run on the actions of the input queue; image tiles record what they are given to draw.
#include "api/dialog_services.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <ostream>

#include "acedads.h"
#include "api/host.h"
#include "api/platform_access.h"
#include "db/database.h"
#include "editor/input_queue.h"
#include "io/binary_file.h"
#include "io/slide_reader.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace zyn::dialogs {

namespace {

DialogState& state() { return Host::get().dialogs(); }
std::map<int, std::shared_ptr<LoadedDialogFile>>& loadedFiles() { return state().files; }
std::vector<std::unique_ptr<Dialog>>& openDialogs() { return state().dialogs; }

// Whether the dialog belongs to the host's drawing open now.
bool isCurrent(const Dialog& d) { return d.drawing == Host::get().database().serial(); }

// Dialogs of drawings that are gone, never started, go when the next one opens.
void dropStaleDialogs() {
  auto& all = openDialogs();
  all.erase(std::remove_if(all.begin(), all.end(),
                           [](const std::unique_ptr<Dialog>& p) { return !p->started && !isCurrent(*p); }),
            all.end());
}

void record(const char* prefix, const std::string& text) {
  if (Host* host = Host::current()) host->transcript().record(prefix, text);
}

// A message of the host to the person: the error stream and the transcript.
void tell(const std::string& message) {
  Host& host = Host::get();
  host.commandLine().finishLine();
  if (host.options().echoToStreams) host.errorStream() << "zyn3: " << message << std::endl;
  host.transcript().record("out:", "zyn3: " + message);
}

bool hasExtension(const std::wstring& name) {
  size_t slash = name.find_last_of(L"/\\");
  size_t dot = name.rfind(L'.');
  return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

// The file on this machine that the host finds for the name along its search path, or "".
std::string findOnSupportPath(const std::wstring& name) {
  ACHAR found[4096];
  if (acedFindFile(name.c_str(), found, 4096) != RTNORM) return {};
  return platform::toHostPath(found, currentPlatformSettings().drives);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::optional<std::pair<std::wstring, std::string>> readDclText(const std::string& hostPath) {
  std::wstring text;
  std::string error;
  if (!platform::readTextFile(hostPath, currentPlatformSettings().codepage, &text, &error)) return std::nullopt;
  return std::make_pair(std::move(text), hostPath);
}

// Includes are looked for beside the file that includes them, then along the support path.
dcl::IncludeReader includeReader(const std::string& folder) {
  return [folder](const std::wstring& name) -> std::optional<std::pair<std::wstring, std::string>> {
    std::wstring withExt = hasExtension(name) ? name : name + L".dcl";
    if (!platform::isAbsoluteModulePath(withExt)) {
      std::string beside = platform::toHostPath(fromUtf8(folder) + L"/" + withExt, currentPlatformSettings().drives);
      if (auto text = readDclText(beside)) return text;
    }
    std::string found = findOnSupportPath(withExt);
    if (found.empty()) return std::nullopt;
    return readDclText(found);
  };
}

void initialiseTiles(Dialog& d, const dcl::Tile& tile) {
  std::wstring key = tile.key();
  if (!key.empty() && !d.tiles.count(key)) {
    TileState& state = d.tiles[key];
    state.tile = &tile;
    state.value = tile.attribute(L"value");
  }
  for (const dcl::Tile& child : tile.children) initialiseTiles(d, child);
}

TileState* targetImageTile() {
  if (!state().image.dialog || !findDialog(state().image.dialog)) return nullptr;
  return state().image.dialog->tile(state().image.key);
}

std::string imagePrefix() { return toUtf8(state().image.key) + " "; }

// The slide of a name ("name" or "library(name)"), read through the host's own slide reader.
std::optional<io::Slide> loadSlide(const std::wstring& name, std::string& why) {
  size_t open = name.find(L'(');
  std::vector<uint8_t> bytes;
  if (open != std::wstring::npos && name.back() == L')') {
    std::wstring lib = name.substr(0, open), member = name.substr(open + 1, name.size() - open - 2);
    std::string path = findOnSupportPath(hasExtension(lib) ? lib : lib + L".slb");
    if (path.empty()) return why = "the slide library " + toUtf8(lib) + " is not on the support path", std::nullopt;
    if (!io::readBinaryFile(path, bytes, &why)) return std::nullopt;
    io::SlideLibrary library = io::readSlideLibrary(bytes);
    const io::SlideLibraryEntry* entry = library.readable ? io::findLibrarySlide(library, platform::toNarrow(member, currentPlatformSettings().codepage)) : nullptr;
    if (!entry) return why = toUtf8(lib) + " has no slide " + toUtf8(member), std::nullopt;
    io::Slide slide = io::readSlide(std::span<const uint8_t>(bytes).subspan(entry->offset, entry->length));
    if (!slide.readable) return why = toUtf8(name) + " is not a slide", std::nullopt;
    return slide;
  }
  std::string path = findOnSupportPath(hasExtension(name) ? name : name + L".sld");
  if (path.empty()) return why = "the slide " + toUtf8(name) + " is not on the support path", std::nullopt;
  if (!io::readBinaryFile(path, bytes, &why)) return std::nullopt;
  io::Slide slide = io::readSlide(bytes);
  if (!slide.readable) return why = path + " is not a slide", std::nullopt;
  return slide;
}

// The slide drawn into the rectangle: the slide keeps its own shape (the aspect ratio of its
// header) and is as large as fits, centred; its y runs up, the image's down.
void fitSlide(const io::Slide& slide, int x, int y, int width, int height, ImageOp& op) {
  double aspect = slide.aspect > 0 ? slide.aspect : double(slide.highX) / std::max<int>(1, slide.highY);
  double w = width, h = height;
  if (w / std::max(1.0, h) > aspect) w = h * aspect;
  else h = w / aspect;
  double left = x + (width - w) / 2, top = y + (height - h) / 2;
  double sx = slide.highX ? w / slide.highX : 0, sy = slide.highY ? h / slide.highY : 0;
  auto px = [&](const io::SlideDot& d) {
    return std::make_pair(int(std::lround(left + d.x * sx)), int(std::lround(top + h - d.y * sy)));
  };
  for (const io::SlideRecord& r : slide.records) {
    if (r.kind == io::SlideRecord::Kind::Vector) {
      auto [x1, y1] = px(r.vector.from);
      auto [x2, y2] = px(r.vector.to);
      op.slideVectors.push_back({x1, y1, x2, y2, r.vector.colour});
    } else {
      std::vector<std::pair<int, int>> polygon;
      for (const io::SlideDot& d : r.fill.vertices) polygon.push_back(px(d));
      op.slideFills.push_back(std::move(polygon));
    }
  }
}

// What a tile does when it has no action of its own.
void defaultAction(Dialog& d, TileState& tile, const ActionEvent& e) {
  if (d.defaultAction) {
    d.defaultAction(e);
    return;
  }
  bool isCancel = e.key == L"cancel" || (tile.tile && tile.tile->attribute(L"is_cancel") == L"true");
  if (e.key == L"accept") doneDialog(d, 1);
  else if (isCancel) doneDialog(d, 0);
}

void runAction(Dialog& d, TileState& tile, const std::wstring& key, int reason) {
  ActionEvent e{key, tile.value, reason, 0, 0};
  std::wstring previous = d.currentActionKey;
  d.currentActionKey = key;
  if (tile.action) tile.action(e);
  else defaultAction(d, tile, e);
  d.currentActionKey = previous;
}

// Esc: the action of the dialog's cancel tile, or the dialog ends with status 0.
void cancelDialog(Dialog& d, const char* why) {
  record("dialog:", std::string("cancel ") + toUtf8(d.name) + why);
  for (auto& [key, tile] : d.tiles) {
    if (tile.tile && (key == L"cancel" || tile.tile->attribute(L"is_cancel") == L"true") && tile.action) {
      runAction(d, tile, key, 1);
      if (d.done) return;
    }
  }
  doneDialog(d, 0);
}

// A person's click on a tile: a toggle turns over, a radio button is chosen.
void clickTile(TileState& tile) {
  if (!tile.tile) return;
  if (tile.tile->type == L"toggle") tile.value = tile.value == L"1" ? L"0" : L"1";
  else if (tile.tile->type == L"radio_button") tile.value = L"1";
}

void closeDialog(Dialog& d) {
  auto& all = openDialogs();
  if (state().image.dialog == &d) state().image = DialogState::ImageTarget();
  if (state().list.dialog == &d) state().list = DialogState::ListTarget();
  all.erase(std::remove_if(all.begin(), all.end(), [&](const std::unique_ptr<Dialog>& p) { return p.get() == &d; }),
            all.end());
}

}  // namespace

int loadDialogFile(const std::wstring& name) {
  std::wstring withExt = hasExtension(name) ? name : name + L".dcl";
  std::string path = findOnSupportPath(withExt);
  if (path.empty()) {
    tell("the dialog file " + toUtf8(withExt) + " is not in the current folder or on the support path");
    return -1;
  }
  std::optional<std::pair<std::wstring, std::string>> text = readDclText(path);
  if (!text) {
    tell("cannot read the dialog file " + path);
    return -1;
  }
  auto file = std::make_shared<LoadedDialogFile>();
  file->name = withExt;
  dcl::DclProblem problem;
  if (!dcl::readDcl(text->first, path, includeReader(folderOf(path)), file->dcl, problem)) {
    tell("error in dialog file " + problem.text());
    return -1;
  }
  int id = state().nextFileId++;
  loadedFiles()[id] = std::move(file);
  return id;
}

bool unloadDialogFile(int id) { return loadedFiles().erase(id) != 0; }

Dialog* newDialog(const std::wstring& name, int fileId, Action defaultAction) {
  auto it = loadedFiles().find(fileId);
  if (it == loadedFiles().end()) {
    tell("new_dialog: no dialog file is loaded with the id " + std::to_string(fileId));
    return nullptr;
  }
  const dcl::Tile* layout = it->second->dcl.dialog(name);
  if (!layout) {
    tell("new_dialog: " + toUtf8(it->second->name) + " has no dialog " + toUtf8(name));
    return nullptr;
  }
  dropStaleDialogs();
  auto d = std::make_unique<Dialog>();
  d->drawing = Host::get().database().serial();
  d->fileId = fileId;
  d->name = name;
  d->layout = *layout;  // the dialog keeps its own copy: the file may be unloaded while it is open
  d->defaultAction = std::move(defaultAction);
  initialiseTiles(*d, d->layout);
  Dialog* out = d.get();
  openDialogs().push_back(std::move(d));
  return out;
}

Dialog* findDialog(const void* handle) {
  for (const auto& d : openDialogs())
    if (d.get() == handle && isCurrent(*d)) return d.get();
  return nullptr;
}

Dialog* currentDialog() {
  auto& all = openDialogs();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (!(*it)->done && isCurrent(**it)) return it->get();
  return nullptr;
}

int startDialog(Dialog& d) {
  Host& host = Host::get();
  d.started = true;
  std::string name = toUtf8(d.name);
  record("dialog:", "open " + name + " from " + toUtf8(loadedFiles().count(d.fileId) ? loadedFiles()[d.fileId]->name : L"?"));
  editor::InputQueue& queue = host.input();
  while (!d.done) {
    editor::InputLine in;
    // A person at the terminal is shown which dialog waits for a *dialog line.
    if (!queue.next("dialog " + name + " (*dialog KEY*): ", in)) {
      cancelDialog(d, " (no input left)");
      break;
    }
    using editor::InputKind;
    if (in.kind == InputKind::Cancel) {
      cancelDialog(d, "");
      continue;
    }
    if (in.kind != InputKind::Dialog && in.kind != InputKind::DialogSet) {
      tell(in.origin + ": " + (in.kind == InputKind::Invalid ? in.error : toUtf8(in.text) + " is no dialog action (*dialog KEY* or *dialog KEY=VALUE*)") +
           "; the dialog is cancelled");
      cancelDialog(d, "");
      continue;
    }
    TileState* tile = d.tile(in.key);
    if (!tile) {
      tell(in.origin + ": the dialog " + name + " has no tile " + toUtf8(in.key) + "; the line is passed over");
      continue;
    }
    if (tile->mode == 1) {
      tell(in.origin + ": the tile " + toUtf8(in.key) + " is disabled; the line is passed over");
      continue;
    }
    if (in.kind == InputKind::DialogSet) {
      tile->value = in.value;
      record("dialog:", "set " + toUtf8(in.key) + "=" + toUtf8(in.value));
    } else {
      clickTile(*tile);
      record("dialog:", "action " + toUtf8(in.key));
    }
    runAction(d, *tile, in.key, 1);
  }
  int status = d.status;
  record("dialog:", "close " + name + " status " + std::to_string(status));
  closeDialog(d);
  return status;
}

void doneDialog(Dialog& d, int status) {
  d.done = true;
  d.status = status;
}

void terminateDialogs() {
  bool any = false;
  for (const auto& d : openDialogs())
    if (isCurrent(*d)) doneDialog(*d, 0), any = true;
  if (!any) return;
  record("dialog:", "terminate all");
  // Running dialogs end in their own loops; those never started go now, and with them whatever
  // image or list was being filled.
  state().image = DialogState::ImageTarget();
  state().list = DialogState::ListTarget();
  auto& all = openDialogs();
  all.erase(std::remove_if(all.begin(), all.end(),
                           [](const std::unique_ptr<Dialog>& p) { return !p->started && isCurrent(*p); }),
            all.end());
}

bool startImage(Dialog& d, const std::wstring& key) {
  TileState* tile = d.tile(key);
  if (!tile || !tile->tile || (tile->tile->type != L"image" && tile->tile->type != L"image_button")) return false;
  state().image = DialogState::ImageTarget{&d, key};
  return true;
}

namespace {

// Adds a fill or a vector to the image being drawn and notes it; false when no image is started.
bool addImageOp(const ImageOp& op, const std::string& note) {
  TileState* tile = targetImageTile();
  if (!tile) return false;
  tile->image.push_back(op);
  record("image:", imagePrefix() + note);
  return true;
}

}  // namespace

bool fillImage(int x, int y, int width, int height, int colour) {
  ImageOp op;
  op.kind = ImageOp::Kind::Fill;
  op.x = x, op.y = y, op.width = width, op.height = height, op.colour = colour;
  return addImageOp(op, "fill " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
                            std::to_string(height) + " colour " + std::to_string(colour));
}

bool vectorImage(int x1, int y1, int x2, int y2, int colour) {
  ImageOp op;
  op.kind = ImageOp::Kind::Vector;
  op.vector = {x1, y1, x2, y2, colour};
  return addImageOp(op, "vector " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                            std::to_string(y2) + " colour " + std::to_string(colour));
}

bool slideImage(int x, int y, int width, int height, const std::wstring& name) {
  TileState* tile = targetImageTile();
  if (!tile) return false;
  std::string where = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
  std::string why;
  std::optional<io::Slide> slide = loadSlide(name, why);
  if (!slide) {
    record("image:", imagePrefix() + "slide " + toUtf8(name) + " at " + where + ": not drawn, " + why);
    return false;
  }
  ImageOp op;
  op.kind = ImageOp::Kind::Slide;
  op.x = x, op.y = y, op.width = width, op.height = height;
  op.slide = name;
  fitSlide(*slide, x, y, width, height, op);
  record("image:", imagePrefix() + "slide " + toUtf8(name) + " at " + where + ": " + std::to_string(op.slideVectors.size()) +
                       " vectors, " + std::to_string(op.slideFills.size()) + " fills");
  tile->image.push_back(std::move(op));
  return true;
}

bool endImage() {
  bool was = targetImageTile() != nullptr;
  state().image = DialogState::ImageTarget();
  return was;
}

bool startList(Dialog& d, const std::wstring& key, int operation, int index) {
  TileState* tile = d.tile(key);
  if (!tile) return false;
  if (operation == 3) tile->list.clear();
  state().list = DialogState::ListTarget{&d, key, operation, index};
  return true;
}

bool addList(const std::wstring& item) {
  if (!state().list.dialog || !findDialog(state().list.dialog)) return false;
  TileState* tile = state().list.dialog->tile(state().list.key);
  if (!tile) return false;
  if (state().list.operation == 1) {
    if (state().list.index < 0 || size_t(state().list.index) >= tile->list.size()) return false;
    tile->list[size_t(state().list.index)] = item;
    ++state().list.index;
    return true;
  }
  tile->list.push_back(item);
  return true;
}

bool endList() {
  bool was = state().list.dialog != nullptr;
  state().list = DialogState::ListTarget();
  return was;
}

}  // namespace zyn::dialogs

// The host's dialogs: loaded DCL files, open dialogs with their tiles' values, actions, lists
// and images, and running a dialog on the actions of the input queue (*dialog KEY*,
// *dialog KEY=VALUE*, *cancel*). The ads_ services (adsdlg.h) and the LISP built-ins share it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <cstdint>

#include "io/dcl_reader.h"

namespace zyn::dialogs {

// What an image tile was given to draw, in the tile's pixels (y downwards).
struct ImageVector {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;
};
struct ImageOp {
  enum class Kind { Fill, Vector, Slide } kind = Kind::Fill;
  int x = 0, y = 0, width = 0, height = 0, colour = 0;  // Fill; Slide: the rectangle
  ImageVector vector;                                    // Vector
  std::wstring slide;                                    // Slide: the name given
  std::vector<ImageVector> slideVectors;                 // Slide: its vectors fitted into the rectangle
  std::vector<std::vector<std::pair<int, int>>> slideFills;  // Slide: its filled polygons
};

struct ActionEvent {
  std::wstring key, value;
  int reason = 1;  // 1 selected, 2 lost focus, 3 slider drag, 4 double-click
  int x = 0, y = 0;
};
using Action = std::function<void(const ActionEvent&)>;

struct TileState {
  const dcl::Tile* tile = nullptr;
  std::wstring value;
  Action action;
  void* clientData = nullptr;
  std::wstring lispClientData;
  std::vector<std::wstring> list;
  int mode = 0;  // mode_tile's last mode
  std::vector<ImageOp> image;
};

struct Dialog {
  int fileId = 0;
  std::wstring name;
  dcl::Tile layout;
  std::map<std::wstring, TileState> tiles;  // by key
  Action defaultAction;
  bool started = false, done = false;
  int status = 0;
  std::wstring currentActionKey;  // the tile whose action runs now
  // The drawing it was opened in (its database serial): a new drawing does not see it.
  uint64_t drawing = 0;
  TileState* tile(const std::wstring& key);
};

struct LoadedDialogFile {
  std::wstring name;
  dcl::DclFile dcl;
};

// The dialogs of one host: its loaded DCL files by id, its open dialogs, and the image or list
// being filled.
struct DialogState {
  struct ImageTarget {
    Dialog* dialog = nullptr;
    std::wstring key;
  };
  struct ListTarget {
    Dialog* dialog = nullptr;
    std::wstring key;
    int operation = 3, index = 0;
  };
  int nextFileId = 1;  // ids count up, so that an id of a file unloaded since names no other
  std::map<int, std::shared_ptr<LoadedDialogFile>> files;
  std::vector<std::unique_ptr<Dialog>> dialogs;
  ImageTarget image;
  ListTarget list;
};

// Loads a DCL file found along the support path (".dcl" appended to a name without extension):
// a positive id, or -1 with the host's message written.
int loadDialogFile(const std::wstring& name);
bool unloadDialogFile(int id);

// A dialog of a loaded file, or null (with the host's message) when the id or name is unknown.
Dialog* newDialog(const std::wstring& name, int fileId, Action defaultAction);
// The dialog when it is open, else null.
Dialog* findDialog(const void* handle);
// The dialog that a LISP tile function works on: the newest open one.
Dialog* currentDialog();
// Runs the dialog on the input queue until done; its status. The dialog is closed afterwards.
int startDialog(Dialog& dialog);
void doneDialog(Dialog& dialog, int status);
void terminateDialogs();

// Image drawing between startImage and endImage.
bool startImage(Dialog& dialog, const std::wstring& key);
bool fillImage(int x, int y, int width, int height, int colour);
bool vectorImage(int x1, int y1, int x2, int y2, int colour);
bool slideImage(int x, int y, int width, int height, const std::wstring& slide);
bool endImage();

// Lists between startList and endList: operation 1 change the item at index, 2 append, 3 new.
bool startList(Dialog& dialog, const std::wstring& key, int operation, int index);
bool addList(const std::wstring& item);
bool endList();

}  // namespace zyn::dialogs

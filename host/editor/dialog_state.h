// The dialogs of one host as data: loaded DCL files, open dialogs with their tiles' values,
// actions, lists and images, and the list or image being filled.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace zyn::dialogs

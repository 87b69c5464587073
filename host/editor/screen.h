// The headless screen: what programs draw on it (XOR and coloured vectors, the rubber band of a
// point request), the highlighted and hidden entities, and the status area. Every change is
// recorded in the transcript (grdraw:, status:) so that a preview can be checked line by line,
// and the state now on the screen can be read back (tests, pictures).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "db/group.h"
#include "db/object.h"

namespace zyn::editor {

using db::Point3;
class Editor;

struct ScreenVector {
  Point3 from, to;         // in the UCS, as the program gave them
  Point3 worldFrom, worldTo;  // the same points in the WCS
  int colour = 7;          // a colour number; -1 for XOR ink
  bool highlighted = false;  // drawn dashed
};

// The rubber band a point request draws from its base point to the cursor.
struct RubberBand {
  Point3 base, cursor;  // in the UCS
  bool rectangle = false;
};

class Screen {
 public:
  // The screen of the editor's view: its points are in the editor's UCS, its lines go to the
  // editor's transcript.
  explicit Screen(Editor& editor) : editor_(editor) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // A vector of acedGrDraw. An XOR vector drawn where the same XOR vector already is (either
  // way round) erases it: XOR ink drawn twice leaves the pixels as they were.
  void drawVector(const Point3& from, const Point3& to, int colour, bool highlighted);
  // A redraw of the whole view: the vectors go, highlights and the band stay.
  void redraw();
  // The view changed (zoom, pan, also transparent): the screen is drawn anew, so the vectors
  // and the highlights go; the band and a drag in progress stay.
  void viewChanged();
  // acedRedraw of one entity: 1 shown again, 2 hidden, 3 highlighted, 4 highlight off.
  void redrawEntity(db::ObjectId id, int mode);
  // The status area (box -2), the mode line (box -1) and the menu boxes (0 and up).
  void setStatus(int box, const std::wstring& text);
  void restoreStatus();
  void setBand(const RubberBand& band);
  void clearBand();
  // The set being dragged, drawn moved by the matrix (rows as ads_matrix) of the last cursor point.
  void setDragPreview(std::vector<db::ObjectId> ids, const double matrix[4][4]);
  void clearDragPreview();
  // The screen of a new drawing: nothing drawn, nothing highlighted.
  void clear();

  const std::vector<ScreenVector>& vectors() const { return vectors_; }
  bool isHighlighted(db::ObjectId id) const { return highlighted_.count(id.value) != 0; }
  bool isHidden(db::ObjectId id) const { return hidden_.count(id.value) != 0; }
  std::vector<db::ObjectId> highlighted() const;
  const std::wstring& statusText() const { return status_; }
  const std::wstring& modeText() const { return mode_; }
  const std::optional<RubberBand>& band() const { return band_; }
  struct DragPreview {
    std::vector<db::ObjectId> ids;
    double matrix[4][4];
  };
  const std::optional<DragPreview>& dragPreview() const { return drag_; }

 private:
  void record(const char* prefix, const std::string& text);
  std::string entityText(db::ObjectId id);
  Editor& editor_;
  std::vector<ScreenVector> vectors_;
  std::set<uint64_t> highlighted_, hidden_;
  std::wstring status_, mode_;
  std::optional<RubberBand> band_;
  std::optional<DragPreview> drag_;
};

// The screen of the current host's editor (see currentEditor()); ends the process when no host
// runs.
Screen& currentScreen();

// A point as the transcript shows it: "x,y", or "x,y,z" when z is not 0, each number in the
// shortest text that reads back as the same double.
std::string pointText(const Point3& p);

}  // namespace zyn::editor

// The editor of a running host: the view, the UCS, selection sets, the undo log and the
// command processor, and the variables that follow them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "db/database.h"
#include "editor/command_line.h"
#include "editor/commands/command_processor.h"
#include "editor/coordinates.h"
#include "editor/editor_services.h"
#include "editor/screen.h"
#include "editor/selection/selection_sets.h"
#include "editor/sysvars.h"
#include "editor/transcript.h"
#include "editor/undo_log.h"

namespace zyn::editor {

struct UcsState {
  Point3 origin{0, 0, 0};
  Point3 xDir{1, 0, 0};
  Point3 yDir{0, 1, 0};
  bool isWorld() const;
};

// The view of the one viewport: its centre in the display system and its height.
struct ViewState {
  Point3 centre{6.0, 4.5, 0.0};
  double height = 9.0;
};

class Editor {
 public:
  // The editor of one host: it keeps references to the host's pieces it works with.
  Editor(EditorServices& services, SystemVariables& sysvars, CommandLine& commandLine, Transcript& transcript);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  EditorServices& services() const { return services_; }
  SystemVariables& sysvars() const { return sysvars_; }
  CommandLine& commandLine() const { return commandLine_; }
  Transcript& transcript() const { return transcript_; }
  // The drawing, with the undo log listening to it. A different database than before (a new
  // drawing) brings the editor's per-drawing state back to its start.
  db::Database& database();

  // --- coordinate systems ---
  const UcsState& ucs() const { return ucs_; }
  void setUcs(const UcsState& ucs);  // recorded for undo
  Frame ucsFrame() const;
  Frame displayFrame();  // from the target, viewdir and viewtwist variables
  const ViewState& view() const { return view_; }
  void setView(const ViewState& view);  // recorded for undo
  // The view window in the display system: lower-left and upper-right corners.
  void viewWindow(Point3& lowerLeft, Point3& upperRight);

  // --- variables ---
  std::optional<VarValue> variable(std::wstring_view name);
  double realVariable(std::wstring_view name);
  int shortVariable(std::wstring_view name);
  std::wstring textVariable(std::wstring_view name);
  // What a new entity takes from the drawing's header, read in place: clayer and celtype as the
  // header holds them (valid until the header changes) and cecolor as its number, each with the
  // variable's default where the header has none.
  struct NewEntityProperties {
    std::wstring_view layer;
    int colour;
    std::wstring_view linetype;
  };
  NewEntityProperties newEntityProperties();
  // Sets a variable as a command does: the read-only check skipped, the old value recorded for
  // undo. False with a reason when its hook refuses it.
  bool setVariable(std::wstring_view name, const VarValue& value, std::string* why = nullptr);
  // Puts a value back without recording it (undo at work).
  void restoreVariable(const std::wstring& name, const VarValue& value);

  // Views before the last zooms and pans, the latest last (zoom previous).
  std::vector<ViewState> previousViews;
  // UCSs before the last ucs commands (ucs previous).
  std::vector<UcsState> previousUcs;

  SelectionSets& sets() { return sets_; }
  UndoLog& undo() { return undo_; }
  CommandProcessor& commands() { return *commands_; }
  // The headless screen of this editor's view; a new drawing starts it empty.
  Screen& screen() { return screen_; }

  // Per-drawing state back to that of a new drawing (UCS, view, undo, sets, screen).
  void drawingChanged();
  // Writes a message line on the command line.
  void message(const std::wstring& text) const;

 private:
  void installVariableHooks();

  EditorServices& services_;
  SystemVariables& sysvars_;
  CommandLine& commandLine_;
  Transcript& transcript_;
  db::Database* database_ = nullptr;
  uint64_t databaseSerial_ = 0;
  UcsState ucs_;
  Frame ucsFrame_;  // made from ucs_ whenever it changes (commands turn every point they take)
  void setUcsState(const UcsState& ucs);
  ViewState view_;
  SelectionSets sets_;
  UndoLog undo_;
  Screen screen_;
  std::unique_ptr<CommandProcessor> commands_;
  // The editor's own setters of the variables whose values live in the drawing or the editor,
  // by lower-case name.
  std::map<std::wstring, std::function<bool(const VarValue&, std::string*, bool check)>> setters_;
};

// The editor of the current host, or null when no host runs: where the C services of the editor
// (acedTrans, acedCommandS, acedSSAdd, ...) enter. Defined with those services in the host's
// layer, which knows which host is current; the editor itself never asks for it.
Editor* currentEditor();

}  // namespace zyn::editor

// What the interpreter needs from the host above it: the modules (arxload, arxunload, arx and
// the call of an external function), the text, point and entity requests, and the dialogs.
// The host implements it and hands it to the interpreter it makes. The requests answer as the
// host's services do: RTNORM, RTNONE (Enter), RTKWORD (a keyword, then in lastKeyword()),
// RTCAN, or RTERROR where said; points are in the UCS.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/object.h"
#include "editor/command_line.h"
#include "editor/coordinates.h"
#include "editor/dialog_state.h"
#include "editor/input_queue.h"
#include "lisp/loaded_module.h"

namespace zyn::lisp {

// One grread event.
struct GrReadEvent {
  int type = 0;           // 2 key, 3 pick, 5 cursor moved, 6 button
  editor::Point3 point;   // 3 and 5
  int code = 0;           // 2 and 6
};

// What a host keeps for LISP programs across its drawings: the configuration entries of
// getcfg and setcfg, the registry stand-in of the vl-registry functions (keys by their
// upper-case path, each with its values by upper-case name; "" is a key's default value), the
// functions vl-acad-defun marked, and what alloc and expand were told.
struct HostStores {
  std::map<std::wstring, std::wstring> config;  // by upper-case "APPDATA/..." name
  struct RegistryValue {
    std::wstring name;  // as first written
    bool isInteger = false;
    int32_t integer = 0;
    std::wstring text;
  };
  struct RegistryKey {
    std::wstring path;  // as first written
    std::map<std::wstring, RegistryValue> values;
  };
  std::map<std::wstring, RegistryKey> registry;
  // The upper-case names of the functions vl-acad-defun made callable from modules.
  std::set<std::wstring> acadFunctions;
  // The segment size of alloc and the segments expand asked for: LISP values are freed when
  // nothing refers to them, so these are kept only to be answered.
  int32_t segmentSize = 1000;
  int32_t segmentsExpanded = 0;
};

class HostServices {
 public:
  virtual ~HostServices() = default;

  // The host's stores for LISP programs; they live as long as the host.
  HostStores stores;

  // --- modules ---
  virtual const std::vector<std::unique_ptr<LoadedModule>>& modules() const = 0;
  // Loads the module at the path of this machine and starts it; false with the reason.
  virtual bool loadModule(const std::string& path, std::string* error) = 0;
  virtual bool unloadModule(LoadedModule& module) = 0;
  // Sends the module the message that calls the external function in progress.
  virtual void invokeExternal(LoadedModule& module) = 0;
  // Runs what the call sent to the command line as typed input, once the call has returned.
  virtual void runSentInput() = 0;
  // Types the text at the command line now, as a person would: words end at spaces and line
  // ends, LISP expressions are evaluated. A last word with nothing after it is left unentered.
  virtual void typeInput(std::wstring_view text) = 0;

  // --- printing ---
  virtual CommandLine& commandLine() = 0;
  // An alert box: recorded, and shown on the error stream unless output is captured.
  virtual void alert(std::wstring_view text) = 0;
  // Significant digits of printed reals (0: the shortest text that reads back the same).
  virtual int printDigits() const = 0;

  // --- text requests ---
  virtual void initGet(int bits, std::wstring_view keywords) = 0;
  virtual int getString(bool allowSpaces, std::wstring_view prompt, std::wstring& out) = 0;
  virtual int getKword(std::wstring_view prompt, std::wstring& out) = 0;
  virtual int getInt(std::wstring_view prompt, int& out, std::wstring& keyword) = 0;
  virtual int getReal(std::wstring_view prompt, double& out, std::wstring& keyword) = 0;
  virtual const std::wstring& lastKeyword() = 0;
  // One line for a request, shown and recorded; nothing when it is cancelled.
  virtual std::optional<editor::InputLine> askLine(std::wstring_view prompt) = 0;

  // --- point and entity requests ---
  virtual int getPoint(const std::optional<editor::Point3>& base, std::wstring_view prompt, bool corner,
                       editor::Point3& out) = 0;
  virtual int getDist(const std::optional<editor::Point3>& base, std::wstring_view prompt, double& out) = 0;
  virtual int getAngle(const std::optional<editor::Point3>& base, std::wstring_view prompt, double& out) = 0;
  // RTERROR when the pick finds no entity.
  virtual int entSel(std::wstring_view prompt, db::ObjectId& entity, editor::Point3& picked) = 0;
  // RTNORM with the event, or RTCAN.
  virtual int grRead(bool track, GrReadEvent& out) = 0;

  // --- dialogs ---
  // A positive id, or -1 with the host's message written.
  virtual int loadDialogFile(const std::wstring& name) = 0;
  virtual bool unloadDialogFile(int id) = 0;
  // Null (with the host's message) when the id or name is unknown.
  virtual dialogs::Dialog* newDialog(const std::wstring& name, int fileId, dialogs::Action defaultAction) = 0;
  // The newest open dialog, which the tile functions work on, or null.
  virtual dialogs::Dialog* currentDialog() = 0;
  // Runs the dialog on the input queue until done; its status.
  virtual int startDialog(dialogs::Dialog& dialog) = 0;
  virtual void doneDialog(dialogs::Dialog& dialog, int status) = 0;
  virtual void terminateDialogs() = 0;
  virtual bool startImage(dialogs::Dialog& dialog, const std::wstring& key) = 0;
  virtual bool fillImage(int x, int y, int width, int height, int colour) = 0;
  virtual bool vectorImage(int x1, int y1, int x2, int y2, int colour) = 0;
  virtual bool slideImage(int x, int y, int width, int height, const std::wstring& slide) = 0;
  virtual bool endImage() = 0;
  // Operation 1 changes the item at index, 2 appends, 3 starts a new list.
  virtual bool startList(dialogs::Dialog& dialog, const std::wstring& key, int operation, int index) = 0;
  virtual bool addList(const std::wstring& item) = 0;
  virtual bool endList() = 0;
};

}  // namespace zyn::lisp

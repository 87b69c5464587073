// The host's dialogs: loading DCL files, opening dialogs from them, running a dialog on the
// actions of the input queue (*dialog KEY*, *dialog KEY=VALUE*, *cancel*), filling lists and
// images. The ads_ services (adsdlg.h) and the LISP built-ins share them; each works on the
// current host's dialogs.
#pragma once

#include <string>

#include "editor/dialog_state.h"

namespace zyn::dialogs {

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

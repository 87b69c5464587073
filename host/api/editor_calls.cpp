// The editor's ADS calls as the module makes them: each works on the current host's editor.
#include <cstdarg>
#include <vector>

#include "acedcmd.h"
#include "acedss.h"
#include "acedssget.h"
#include "acedtrans.h"
#include "api/host.h"
#include "editor/commands/command_calls.h"
#include "editor/editor.h"
#include "editor/screen.h"
#include "editor/selection/object_snap.h"
#include "editor/selection/selection_api.h"
#include "editor/selection/selection_sets.h"
#include "editor/trans.h"

namespace zyn::editor {

// The editor of the current host: where the C services of the editor enter.
Editor* currentEditor() {
  Host* host = Host::current();
  return host ? &host->editor() : nullptr;
}

Screen& currentScreen() { return Host::get().editor().screen(); }

}  // namespace zyn::editor

using zyn::editor::currentEditor;
using zyn::editor::Editor;

// --- commands -------------------------------------------------------------------------------

int acedCommandS(int rtype, ...) {
  Editor* editor = currentEditor();
  if (!editor) return RTERROR;
  std::vector<zyn::editor::Token> tokens;
  va_list ap;
  va_start(ap, rtype);
  const bool ok = zyn::editor::readCommandTokens(rtype, ap, tokens);
  va_end(ap);
  if (!ok) return RTERROR;
  return zyn::editor::feedAll(editor->commands(), tokens);
}

int acedCommandC(AcEdCommandCallbackFn pCallback, void* pReturnFnParms, int rtype, ...) {
  Editor* editor = currentEditor();
  if (!editor) return RTERROR;
  std::vector<zyn::editor::Token> tokens;
  va_list ap;
  va_start(ap, rtype);
  const bool ok = zyn::editor::readCommandTokens(rtype, ap, tokens);
  va_end(ap);
  return zyn::editor::commandC(editor->commands(), ok, tokens, pCallback, pReturnFnParms);
}

bool acedCmdCWasCancelled() {
  Editor* editor = currentEditor();
  return editor && editor->commands().callbackCancelled;
}

void acedCallBackOnCancel() {
  Editor* editor = currentEditor();
  if (editor && editor->commands().callback) editor->commands().callback->onCancel = true;
}

// --- coordinates and snaps ------------------------------------------------------------------

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::transPoint(*editor, pt, from, to, disp, result) : RTERROR;
}

int acedOsnap(const ads_point pt, const ACHAR* mode, ads_point result) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::osnapPoint(*editor, pt, mode, result) : RTERROR;
}

// --- selection sets -------------------------------------------------------------------------

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::selectionGet(*editor, str, pt1, pt2, filter, ss, nullptr) : RTERROR;
}

int acedSSAdd(const ads_name ent, const ads_name ss, ads_name result) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::ssAdd(*editor, ent, ss, result) : RTERROR;
}

int acedSSDel(const ads_name ent, const ads_name ss) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::ssDel(*editor, ent, ss) : RTERROR;
}

int acedSSMemb(const ads_name ent, const ads_name ss) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::ssMemb(*editor, ent, ss) : RTERROR;
}

int acedSSLength(const ads_name ss, int32_t* len) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::ssLength(*editor, ss, len) : RTERROR;
}

int acedSSName(const ads_name ss, int32_t index, ads_name entres) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::ssName(*editor, ss, index, entres) : RTERROR;
}

int acedSSFree(const ads_name ss) {
  Editor* editor = currentEditor();
  return editor ? zyn::editor::ssFree(*editor, ss) : RTERROR;
}

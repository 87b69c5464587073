// The host's side of acedSSGet, for LISP's ssget and for the person's choice at "Select objects:".
#pragma once

#include <string>
#include <vector>

#include "adsdef.h"
#include "db/database.h"

namespace zyn::editor {

class Editor;
class SelectionFilter;

// W, C, F, WP, CP, X, L, P or I (any case, an optional leading "_").
bool isSelectionMode(const wchar_t* mode);
// The entities of X (all), L (the last), P (the previous selection) or I (the pickfirst set)
// that pass the filter.
std::vector<db::ObjectId> selectByMode(Editor& editor, const wchar_t* mode, const SelectionFilter* filter);
// acedSSGet, with a message for a person when the mode, the points or the filter are bad (the
// result is RTERROR then as well as when nothing was chosen).
int selectionGet(Editor& editor, const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter,
                 ads_name ss, std::wstring* why);

}  // namespace zyn::editor

// The edits of a slide library: rename, put, delete, extract, and removing a category.
#pragma once

#include <string>

namespace zyn::slides {

// The edits of SlbEdit.
enum SlbEditMode { kSlbRename = 0, kSlbPut = 1, kSlbDelete = 2, kSlbPutWithLetters = 3 };

// lib and sld are paths without extension; the member is the file-name part of sld, upper-cased.
// Returns 1 on success with the edit's result text (narrow) in *result, 0 otherwise; a failure
// leaves the library as it was. newname counts only for a rename.
int SlbEdit(int mode, const std::wstring& lib, const std::wstring& sld, const std::wstring& newname,
            std::string* result);

// Writes the member named by the file-name part of sld into sld + ".SLD". 1 on success, else 0.
int SlbExtract(const std::wstring& lib, const std::wstring& sld);

// Removes every slide whose category (second character) is that of code, and each one's drawing
// dir + name + ".DWG". 1 on success, else 0 (nothing changed).
int SlbRemoveCategory(const std::wstring& dir, const std::wstring& lib, const std::string& code);

}  // namespace zyn::slides

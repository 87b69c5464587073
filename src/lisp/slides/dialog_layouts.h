// The slide-menu dialogs of a DCL file: one dialog per two-digit layout code.
#pragma once

#include <cstdio>
#include <string>

class AcfsReplacement;

namespace zyn::slides {

// Lines are read in pieces of at most 49 characters, as the dialogs are scanned.
inline constexpr int kDclLinePiece = 49;

// A layout code: the grid ("0" to "5") and the size step ("1" to "5").
bool isLayoutCode(const std::string& code);
// The dialog of a layout code, its image-button prototype included; for the empty code only the
// dialog header.
std::string layoutDialog(const std::string& code);

// Whether a line piece starts a dialog ("dialog" at characters 5 to 10).
bool isDialogHeader(const std::string& line);
// Whether characters 2 and 3 of a line piece are the code.
bool lineHasCode(const std::string& line, const std::string& code);
// Reads one line piece; false at the end of the file.
bool readDclLine(std::FILE* file, std::string* line);

// The codes of the dialogs in a file, as the text of a LISP list of strings: ("12""34") or ().
std::string listedDialogCodes(std::FILE* file);
// Copies the file without the dialog of code, from its header to the next dialog header.
bool copyWithoutDialog(std::FILE* from, const std::string& code, AcfsReplacement& to);

}  // namespace zyn::slides

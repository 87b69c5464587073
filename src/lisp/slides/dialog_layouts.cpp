// Generating and scanning the slide-menu dialogs of a DCL file.
#include "lisp/slides/dialog_layouts.h"

#include <algorithm>
#include <cstring>

#include "acfsreplace.h"

namespace zyn::slides {

namespace {

struct Grid {
  int rows;
  int columns;
};

const Grid kGrids[6] = {{2, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 9}};

constexpr double kAspectRatio = 0.75;

std::string buttonWidth(const Grid& grid, int sizeStep) {
  const double width = (0.29 * (sizeStep - 1) + 1) * 35.0 /
                           std::max(static_cast<double>(grid.columns), grid.rows / (kAspectRatio - 0.1)) -
                       1.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", width);
  return text;
}

}  // namespace

bool isLayoutCode(const std::string& code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '5' && code[1] >= '1' && code[1] <= '5';
}

std::string layoutDialog(const std::string& code) {
  std::string text = "bl" + code + ":dialog{\nkey=\"sld_mnu\";\n";
  if (!isLayoutCode(code)) return text;
  const Grid& grid = kGrids[code[0] - '0'];
  int cell = 0;
  for (int row = 0; row < grid.rows; ++row) {
    text += ":row{\n";
    for (int column = 0; column < grid.columns; ++column, ++cell)
      text += ":icon" + code + "{key=\"no" + std::to_string(cell) + "\";}\n";
    text += "}";
  }
  text += "bttn;}\nicon" + code + ":image_button{\nwidth=" + buttonWidth(grid, code[1] - '0') +
          ";\naspect_ratio=0.75;\ncolor=0;\nallow_accept=true;}\n";
  return text;
}

bool isDialogHeader(const std::string& line) { return line.size() >= 11 && line.compare(5, 6, "dialog") == 0; }

bool lineHasCode(const std::string& line, const std::string& code) {
  return code.size() == 2 && line.size() >= 4 && line.compare(2, 2, code) == 0;
}

bool readDclLine(std::FILE* file, std::string* line) {
  char piece[kDclLinePiece + 1];
  if (std::fgets(piece, sizeof piece, file) == nullptr) return false;
  // A NUL byte inside the file ends the piece, as it would for any reader of C strings.
  line->assign(piece, std::strlen(piece));
  return true;
}

std::string listedDialogCodes(std::FILE* file) {
  std::string text = "(\"";
  std::string line;
  while (readDclLine(file, &line))
    if (isDialogHeader(line)) text += line.substr(2, 2) + "\"\"";
  text.back() = ')';
  return text;
}

bool copyWithoutDialog(std::FILE* from, const std::string& code, AcfsReplacement& to) {
  bool copying = true;
  std::string line;
  while (readDclLine(from, &line)) {
    if (copying) {
      if (lineHasCode(line, code)) copying = false;
    } else if (isDialogHeader(line)) {
      copying = true;
    }
    if (copying && !to.write(line.data(), line.size())) return false;
  }
  return !std::ferror(from);
}

}  // namespace zyn::slides

// Colours as commands and variables name them: numbers 1 to 255, BYLAYER (256), BYBLOCK (0)
// and the names of the seven standard colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zyn::editor {

// The colour number of a text ("red", "1", "ByLayer"), or nothing.
std::optional<int> colourNumber(std::wstring_view text);
// The text cecolor gives for a colour number: "BYLAYER", "BYBLOCK" or the number.
std::wstring colourText(int number);
// The colour as a prompt shows it: "1 (red)", "7 (white)", "23".
std::wstring colourLabel(int number);

}  // namespace zyn::editor

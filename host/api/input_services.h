// The host's text-input requests as the LISP built-ins and the module services call them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "db/group.h"
#include "editor/input_queue.h"

namespace zyn {
class Host;
}

namespace zyn::input {

// The initget of the next request, and the keyword of the last RTKWORD, of one host.
struct RequestState {
  int bits = 0;
  std::wstring keywords;
  std::wstring lastKeyword;
};

// initget: control bits and keywords for the next request only.
void initGet(int bits, std::wstring_view keywords);

// Each returns RTNORM, RTNONE (Enter), RTKWORD (keyword or arbitrary text in `keyword`) or
// RTCAN, prompting on the command line and re-prompting after a bad answer as the host does.
int getString(bool allowSpaces, std::wstring_view prompt, std::wstring& out);
int getKword(std::wstring_view prompt, std::wstring& out);
int getInt(std::wstring_view prompt, int& out, std::wstring& keyword);
int getReal(std::wstring_view prompt, double& out, std::wstring& keyword);

// The keyword of the last request that returned RTKWORD.
const std::wstring& lastKeyword();
void setLastKeyword(std::wstring keyword);

// The initget setting of the next request; taking it uses it up (the point requests).
struct InitGetSetting {
  int bits = 0;
  std::wstring keywords;
};
InitGetSetting takeInitGet();
// acedUsrBrk.
bool userBreak();

// One line for a request: shows the prompt, takes the next line and shows it as the answer.
// Nothing when the request is cancelled (a *cancel* line, a bad line, no input left).
std::optional<editor::InputLine> askLine(Host& host, std::wstring_view prompt);
std::optional<editor::InputLine> askLine(std::wstring_view prompt);  // of the current host
// The same for a request that follows the cursor: *move* lines are passed over, each to
// `onMove` (when set), which returns false to cancel the request.
using MoveFn = std::function<bool(const db::Point3& cursor)>;
std::optional<editor::InputLine> askLine(std::wstring_view prompt, const MoveFn& onMove);
// A line the request cannot take, on the error stream and in the transcript.
void noteBadLine(Host& host, const editor::InputLine& in, const std::string& why);

// The prompt's last line: what a terminal shows before the cursor, and the transcript's text.
std::wstring_view lastLine(std::wstring_view prompt);
// The host's message for a bad answer, on a line of its own, before the request is asked again.
void complain(std::wstring_view message);

}  // namespace zyn::input

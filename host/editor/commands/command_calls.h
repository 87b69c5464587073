// The editor's side of acedCommandS and acedCommandC: the tokens of their argument lists, fed
// to an editor's command processor.
#pragma once

#include <cstdarg>
#include <vector>

#include "adsdef.h"
#include "editor/commands/command_processor.h"

namespace zyn::editor {

// Reads the (type, value) pairs up to RTNONE; false on a type the processor does not take.
bool readCommandTokens(int rtype, va_list ap, std::vector<Token>& out);
// Feeds the tokens in order as a program's; the first refused one ends the call with its code.
int feedAll(CommandProcessor& processor, const std::vector<Token>& tokens);
// acedCommandC: feeds the tokens (RTERROR when they could not be read) after finishing the
// command an earlier call's callback drives, then keeps the callback for when the command
// needs input.
int commandC(CommandProcessor& processor, bool tokensRead, const std::vector<Token>& tokens, int (*callback)(void*),
             void* data);

}  // namespace zyn::editor

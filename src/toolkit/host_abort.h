// Ends the host with a message (acrx_abort), for code that also needs the object interface,
// whose class descriptor clashes with the runtime's in one translation unit.
#pragma once

namespace zyn::toolkit {

[[noreturn]] void abortHost(const wchar_t* message);

}  // namespace zyn::toolkit

// The host's wildcard matching: # @ . * ? ~ [...] [~...], the back-quote escape, and
// comma-separated alternatives, as acutWcMatch and the selection filters use it.
#pragma once

#include <string_view>

namespace zyn::platform {

// Whether the text matches the pattern; letter case counts (callers fold it where it must not).
bool wildcardMatch(std::wstring_view text, std::wstring_view pattern);

}  // namespace zyn::platform

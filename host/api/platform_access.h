// The platform settings the C services of the module work on: the current host's.
#pragma once

#include "platform/platform_settings.h"

namespace zyn {

struct HostOptions;

// The settings a host with these options hands to the platform layer (an empty code page: GBK).
platform::PlatformSettings platformSettingsOf(const HostOptions& options);

// The current host's platform settings, or the defaults (no drives, GBK, no support path) when
// no host runs.
const platform::PlatformSettings& currentPlatformSettings();

}  // namespace zyn

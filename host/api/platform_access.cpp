// The current host's platform settings for the module's C services.
#include "api/platform_access.h"

#include "api/host.h"

namespace zyn {

platform::PlatformSettings platformSettingsOf(const HostOptions& options) {
  platform::PlatformSettings settings;
  settings.drives = options.drives;
  if (!options.codepage.empty()) settings.codepage = options.codepage;
  settings.support = options.support;
  return settings;
}

const platform::PlatformSettings& currentPlatformSettings() {
  static const platform::PlatformSettings defaults;
  if (Host* host = Host::current()) return host->platformSettings();
  return defaults;
}

}  // namespace zyn

/*
 * Opens the SDL window from the command line's display options and gives it its icon; Open must
 * succeed before the settings page or platform() is used, as both dereference platform_.
 */
#include "platform/sdl/sdl_desktop.h"

#include "platform/sdl/settings_page.h"

namespace zubs {

bool SdlDesktop::Open(const cli::CommandLine& line, std::string& error) {
  SdlOptions options;
  options.four_colour = line.four_colour;
  options.fullscreen = line.fullscreen;
  options.verbose = line.verbose;
  platform_ = SdlPlatform::Open(options, error);
  if (!platform_) return false;
  platform_->SetWindowIcon(icon_(icon_size_), icon_size_);
  return true;
}

bool SdlDesktop::RunSettingsPage(const std::string& path, Comforts& comforts) {
  return zubs::RunSettingsPage(*platform_, path, comforts);
}

}  // namespace zubs

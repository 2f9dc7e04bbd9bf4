// The SDL backend as the desktop start-up meets it: its window opened for the command line's
// display options, with the program's icon, and the parents' page drawn in it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "start/desktop_start.h"

namespace zubs {

class SdlDesktop final : public start::DesktopBackend {
 public:
  // icon draws the window's icon, size x size pixels, once the window is open.
  SdlDesktop(std::function<std::vector<uint32_t>(int size)> icon, int size)
      : icon_(std::move(icon)), icon_size_(size) {}

  bool Open(const cli::CommandLine& line, std::string& error) override;
  Platform& platform() override { return *platform_; }
  bool RunSettingsPage(const std::string& path, Comforts& comforts) override;

 private:
  std::function<std::vector<uint32_t>(int size)> icon_;
  int icon_size_;
  std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace zubs

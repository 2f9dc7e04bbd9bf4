// The settings file: $XDG_CONFIG_HOME/zubs/settings.ini (~/.config/zubs/ when unset), one
// "name = value" a line, "#" comments. A missing file is every default; a bad line is
// reported and ignored, never fatal. Writing replaces the file whole or not at all.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/comforts.h"

namespace zubs {

// Where the file lives, or "" when neither XDG_CONFIG_HOME nor HOME gives a place.
std::string SettingsFilePath();

// Applies the file's text to c; one message per unknown name, bad value or bad line
// ("line 3: unknown setting 'x'"), and those lines change nothing.
void ApplySettingsText(std::string_view text, Comforts& c, std::vector<std::string>& problems);
// The text that SaveSettings writes: a comment per comfort and its line.
std::string SettingsText(const Comforts& c);

// Reads the file at path into c. A missing file changes nothing and reports nothing; an
// unreadable one gives one problem.
void LoadSettings(const std::string& path, Comforts& c, std::vector<std::string>& problems);

// Writes c to path through a temporary file in the same folder (made if missing), flushed
// to the disk and then renamed over the old file, so a crash or a full disk leaves the old
// file whole. False with a one-line reason. before_rename runs between the two (tests).
bool SaveSettings(const std::string& path, const Comforts& c, std::string& error,
                  const std::function<void()>& before_rename = {});

}  // namespace zubs

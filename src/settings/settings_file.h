// The settings file: $XDG_CONFIG_HOME/zubs/settings.ini (~/.config/zubs/ when unset), one
// "name = value" a line, "#" comments. A missing file is every default; a bad line is
// reported and ignored, never fatal. Writing replaces the file whole or not at all, and
// changes only the lines of the comforts whose values changed.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/comforts.h"

namespace zubs {

// The largest settings file read: a family's file is a few hundred bytes, and a larger one
// (a stream, a mistake) is refused rather than read into memory.
inline constexpr size_t kLargestSettingsFile = 64 * 1024;
// How many bad lines are said one by one before "and N more".
inline constexpr size_t kShownSettingsProblems = 5;

// Where the file lives: $XDG_CONFIG_HOME (when absolute), else $HOME, else the user's home
// in the password database; "" when none gives a place.
std::string SettingsFilePath();

// Applies the file's text to c; one message per unknown name, bad value or bad line
// ("line 3: unknown setting 'x'"), and those lines change nothing. The file's bytes in a
// message are printable: a control byte or one past ASCII shows as \xNN, and a long piece
// is cut short with "...".
void ApplySettingsText(std::string_view text, Comforts& c, std::vector<std::string>& problems);
// The text that SaveSettings writes when there is no file yet: a comment per comfort and
// its line.
std::string SettingsText(const Comforts& c);
// old with its lines changed so that it reads back as c: the line that gives a comfort its
// value (the last good one) gets the new value in place, its spacing and comment kept; a
// comfort the file does not set, and whose value is not the default, gets a line at the end.
// Every other line (comments, unknown names, bad values, blank lines) stays byte for byte.
std::string UpdatedSettingsText(std::string_view old, const Comforts& c);

enum class SettingsRead { Read, Missing, Refused };
// Reads the file at path into text without ever blocking: a symbolic link is followed, but
// only a regular file of at most kLargestSettingsFile bytes is read (a folder, a device, a
// pipe or a larger file is refused, with the reason in one line in why).
SettingsRead ReadSettingsFile(const std::string& path, std::string& text, std::string& why);

// Reads the file at path into c. A missing file changes nothing and reports nothing; a
// refused one gives one problem and every default; bad lines give one problem each, at
// most kShownSettingsProblems of them and then one "and N more".
void LoadSettings(const std::string& path, Comforts& c, std::vector<std::string>& problems);

// Writes c to path through a temporary file beside it (the folder made when missing),
// flushed to the disk and then renamed over the old file, so a crash or a full disk leaves
// the old file whole. A path that is a symbolic link (a dotfiles folder) is written through:
// the temporary goes beside the link's target and is renamed there, the link kept. The old
// file's lines the game does not own are kept (UpdatedSettingsText), and its permissions.
// A file that cannot be read as settings (ReadSettingsFile refuses it) is left alone.
// Temporaries that earlier saves, killed half-way, left beside the file are removed: a save
// holds a lock on its temporary from its making to its rename, and the lock goes with the
// process, so a "settings.ini.XXXXXX" that nobody holds is a dead save's. False with a
// one-line reason. before_rename runs between the write and the rename (tests).
bool SaveSettings(const std::string& path, const Comforts& c, std::string& error,
                  const std::function<void()>& before_rename = {});

// The stale temporaries of the file at target (its own name and six letters or digits,
// a regular file of this user, held by no save) removed; gives how many.
int RemoveStaleTemporaries(const std::string& target);

}  // namespace zubs

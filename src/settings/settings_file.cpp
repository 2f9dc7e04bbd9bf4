// Reading and atomically writing the settings file.
#include "settings/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace zubs {

namespace {

// Dropping '\r' as well lets a file with CRLF line ends read the same. The result is a view into
// the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result is never empty.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkdir -p, each new folder private to the user.
bool MakeFolders(const std::string& folder, std::string& error) {
  std::string so_far;
  size_t pos = 0;
  while (pos != std::string::npos) {
    const size_t next = folder.find('/', pos + 1);
    so_far = folder.substr(0, next);
    pos = next;
    if (so_far.empty()) continue;
    if (mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make folder " + PrintableText(so_far, PATH_MAX) + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so each round goes on from done. A signal's
    // interruption is tried again, and a result of 0 counts as failure so the loop cannot spin.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// One line of the file as the reader sees it: the name and, for a line of the form
// "name = value", where its value lies within the whole text.
struct SettingsLine {
  int number = 0;
  std::string_view body;  // the line without its comment, trimmed
  size_t value_at = 0, value_size = 0;
  bool has_equals = false;
  std::string_view name, value;
};

// Calls each(line) for every line that is not blank or a comment alone.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    const size_t start = at;
    at = end + 1;
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    SettingsLine l;
    l.number = number;
    l.body = Trim(line);
    if (l.body.empty()) continue;
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos) {
      l.has_equals = true;
      l.name = Trim(line.substr(0, eq));
      l.value = Trim(line.substr(eq + 1));
      l.value_at = start + static_cast<size_t>(l.value.data() - line.data());
      l.value_size = l.value.size();
    }
    each(l);
  }
}

// The file's bytes shown in a message: a file name may be long, a line's piece is kept short.
std::string Shown(std::string_view bytes) {
  return PrintableText(bytes, 60);
}

std::string ShownPath(const std::string& path) {
  return PrintableText(path, PATH_MAX);
}

// Where a path that is a chain of symbolic links ends; the path itself when it is not a link
// (or names nothing yet). A relative link is taken from its own folder.
std::string LinkTarget(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::array<char, PATH_MAX> to{};
    const ssize_t n = readlink(at.c_str(), to.data(), to.size() - 1);
    if (n <= 0) return at;
    const std::string link(to.data(), static_cast<size_t>(n));
    at = link.front() == '/' ? link : Folder(at) + "/" + link;
  }
  return at;
}

bool TemporaryName(const std::string& base, const std::string& name) {
  if (name.size() != base.size() + 7 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
    return false;
  for (size_t i = base.size() + 1; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

std::string SettingsFilePath() {
  // The XDG rule: a relative XDG_CONFIG_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zubs/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/zubs/settings.ini";
  // No HOME (a service, a stripped environment): the home the system knows for the user.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return std::string(pw->pw_dir) + "/.config/zubs/settings.ini";
  return "";
}

void ApplySettingsText(std::string_view text, Comforts& c, std::vector<std::string>& problems) {
  ForEachLine(text, [&](const SettingsLine& line) {
    const std::string where = "line " + NumberText(line.number) + ": ";
    if (!line.has_equals) {
      problems.push_back(where + "not 'name = value': '" + Shown(line.body) + "'");
      return;
    }
    const ComfortInfo* info = FindComfort(line.name);
    if (!info) {
      problems.push_back(where + "unknown setting '" + Shown(line.name) + "'");
      return;
    }
    std::string error;
    if (!SetComfortValue(c, *info, line.value, error)) problems.push_back(where + error);
  });
}

std::string SettingsText(const Comforts& c) {
  std::string out =
      "# zubs settings, written by zubs --settings. Every comfort is off by default;\n"
      "# with all of them off the game is exactly as it always was.\n";
  // Every comfort is written, also those at their default, in a form that ApplySettingsText reads
  // back.
  for (const ComfortInfo& info : ComfortTable()) {
    out += std::string("\n# ") + info.description + "\n";
    out += std::string(info.name) + " = " + ComfortValueText(c, info) + "\n";
  }
  return out;
}

std::string UpdatedSettingsText(std::string_view old, const Comforts& c) {
  // The line that gives each comfort its value: the last one whose value is good.
  std::array<std::optional<SettingsLine>, kComfortCount> owner;
  Comforts in_file;
  ForEachLine(old, [&](const SettingsLine& line) {
    if (!line.has_equals) return;
    const ComfortInfo* info = FindComfort(line.name);
    if (!info) return;
    std::string error;
    if (SetComfortValue(in_file, *info, line.value, error)) owner[info - ComfortTable().data()] = line;
  });
  struct Splice {
    size_t at, size;
    std::string text;
  };
  std::vector<Splice> splices;
  std::string added;
  for (size_t i = 0; i < ComfortTable().size(); ++i) {
    const ComfortInfo& info = ComfortTable()[i];
    const bool same = info.flag ? in_file.*info.flag == c.*info.flag : in_file.*info.level == c.*info.level;
    if (same) continue;
    const std::string value = ComfortValueText(c, info);
    if (owner[i]) {
      splices.push_back({owner[i]->value_at, owner[i]->value_size, value});
    } else {
      added += std::string("\n# ") + info.description + "\n" + info.name + " = " + value + "\n";
    }
  }
  std::string out;
  out.reserve(old.size() + added.size() + 16);
  size_t at = 0;
  // The owners' lines come in the file's order once sorted; each is a different line.
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.at < b.at; });
  for (const Splice& s : splices) {
    out.append(old.substr(at, s.at - at));
    out += s.text;
    at = s.at + s.size;
  }
  out.append(old.substr(at));
  if (!added.empty()) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += out.empty() ? added.substr(1) : added;
  }
  return out;
}

SettingsRead ReadSettingsFile(const std::string& path, std::string& text, std::string& why) {
  text.clear();
  // Looked at before it is opened: opening a device or a pipe may itself wait or act.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return SettingsRead::Missing;
    why = "cannot read " + ShownPath(path) + ": " + std::strerror(errno);
    return SettingsRead::Refused;
  }
  auto refused = [&](const char* what) {
    why = ShownPath(path) + " " + what + "; playing with the defaults";
    return SettingsRead::Refused;
  };
  if (!S_ISREG(st.st_mode)) return refused("is not a plain file");
  if (static_cast<unsigned long long>(st.st_size) > kLargestSettingsFile)
    return refused("is larger than 64 KB, too large for a settings file");
  // O_NONBLOCK: should a pipe take the file's place after the look, opening it does not wait.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot read " + ShownPath(path) + ": " + std::strerror(errno);
    return SettingsRead::Refused;
  }
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(fd);
    return refused("is not a plain file");
  }
  // A file that grows while it is read is cut off at the bound and refused all the same.
  text.resize(kLargestSettingsFile + 1);
  size_t got = 0;
  int read_errno = 0;
  while (got < text.size()) {
    const ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_errno = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  text.resize(got);
  if (read_errno != 0) {
    text.clear();
    why = "cannot read " + ShownPath(path) + ": " + std::strerror(read_errno);
    return SettingsRead::Refused;
  }
  if (got > kLargestSettingsFile) {
    text.clear();
    return refused("is larger than 64 KB, too large for a settings file");
  }
  return SettingsRead::Read;
}

void LoadSettings(const std::string& path, Comforts& c, std::vector<std::string>& problems) {
  if (path.empty()) return;
  std::string text, why;
  switch (ReadSettingsFile(path, text, why)) {
    case SettingsRead::Missing:
      return;
    case SettingsRead::Refused:
      problems.push_back(why);
      return;
    case SettingsRead::Read:
      break;
  }
  std::vector<std::string> found;
  ApplySettingsText(text, c, found);
  const std::string shown_path = ShownPath(path);
  for (size_t i = 0; i < found.size() && i < kShownSettingsProblems; ++i)
    problems.push_back(shown_path + " " + found[i] + " (ignored)");
  if (found.size() > kShownSettingsProblems) {
    const size_t more = found.size() - kShownSettingsProblems;
    problems.push_back(shown_path + ": and " + NumberText(static_cast<int>(more)) + " more bad line" +
                       (more == 1 ? "" : "s") + " (ignored)");
  }
}

int RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = Folder(target), base = BaseName(target);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!TemporaryName(base, name)) continue;
    const std::string path = folder + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {
    }, named{};
    // Held by a save that is still running: its lock stands. Free: a dead save's, and gone
    // only if the name still leads to the very file locked (not a save's new one of the name).
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino && unlink(path.c_str()) == 0)
      ++removed;
    close(fd);
  }
  closedir(dir);
  return removed;
}

bool SaveSettings(const std::string& path, const Comforts& c, std::string& error,
                  const std::function<void()>& before_rename) {
  if (path.empty()) {
    error = "no place for the settings file (neither XDG_CONFIG_HOME nor HOME is set)";
    return false;
  }
  // Through a link: the file it leads to is the one replaced, and the link stays a link.
  const std::string target = LinkTarget(path);
  std::string old, why;
  const SettingsRead read = ReadSettingsFile(target, old, why);
  if (read == SettingsRead::Refused) {
    error = why.substr(0, why.rfind(';')) + "; left as it is";
    return false;
  }
  const std::string text = read == SettingsRead::Read ? UpdatedSettingsText(old, c) : SettingsText(c);
  struct stat old_st {};
  const bool had_file = read == SettingsRead::Read && stat(target.c_str(), &old_st) == 0;
  const std::string folder = Folder(target);
  if (!MakeFolders(folder, error)) return false;
  RemoveStaleTemporaries(target);
  std::string temp;
  int fd = -1;
  // The lock is taken at once; should another save's sweep have removed the file in the
  // moment between, it is made again.
  for (int tries = 0; tries < 3 && fd < 0; ++tries) {
    temp = target + ".XXXXXX";
    fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
      error = "cannot write in " + ShownPath(folder) + ": " + std::strerror(errno);
      return false;
    }
    struct stat st {};
    if (flock(fd, LOCK_EX) != 0 || fstat(fd, &st) != 0 || st.st_nlink == 0) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    error = "cannot write in " + ShownPath(folder) + ": its temporary files keep going";
    return false;
  }
  if (had_file) fchmod(fd, old_st.st_mode & 0777);
  const bool written = WriteAll(fd, text) && fsync(fd) == 0;
  if (!written) {
    error = "cannot write " + ShownPath(temp) + ": " + std::strerror(errno);
    unlink(temp.c_str());
    close(fd);
    return false;
  }
  if (before_rename) before_rename();
  if (rename(temp.c_str(), target.c_str()) != 0) {
    error = "cannot replace " + ShownPath(target) + ": " + std::strerror(errno);
    unlink(temp.c_str());
    close(fd);
    return false;
  }
  // Closed (its lock let go) only once it has its new name.
  if (close(fd) != 0) {
    error = "cannot write " + ShownPath(target) + ": " + std::strerror(errno);
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace zubs

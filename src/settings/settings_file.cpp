// Reading and atomically writing the settings file.
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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

// mkdir -p, each new folder private to the user.
bool MakeFolders(const std::string& folder, std::string& error) {
  std::string so_far;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a" first and then "/a/b",
    // each parent before its child.
    const size_t next = folder.find('/', pos + 1);
    so_far = folder.substr(0, next);
    pos = next;
    if (so_far.empty()) continue;
    // EEXIST is the usual case for the upper folders. A plain file of that name passes here too,
    // and the next step inside it fails instead.
    if (mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make folder " + so_far + ": " + std::strerror(errno);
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

}  // namespace

std::string SettingsFilePath() {
  // The XDG rule: a relative XDG_CONFIG_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zubs/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/zubs/settings.ini";
  // LoadSettings takes the empty path as nothing to read; SaveSettings refuses it with a message.
  return "";
}

void ApplySettingsText(std::string_view text, Comforts& c, std::vector<std::string>& problems) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in the file.
    ++number;
    // A '#' starts a comment anywhere in the line: "volume = 40 # louder" sets 40.
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      problems.push_back(where + "not 'name = value': '" + std::string(line) + "'");
      continue;
    }
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    const ComfortInfo* info = FindComfort(name);
    if (!info) {
      problems.push_back(where + "unknown setting '" + std::string(name) + "'");
      continue;
    }
    std::string error;
    // Lines apply in order, so when a name comes twice the later good value wins, and a bad one
    // leaves the earlier value standing.
    if (!SetComfortValue(c, *info, value, error)) problems.push_back(where + error);
  }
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

void LoadSettings(const std::string& path, Comforts& c, std::vector<std::string>& problems) {
  if (path.empty()) return;
  // Zeroed so that if stat fails for another reason the folder test below reads false and opening
  // the file decides.
  struct stat st {};
  // No file there (nor a folder for it): every default.
  if (stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in || S_ISDIR(st.st_mode)) {
    problems.push_back("cannot read " + path);
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Collected apart from problems, which may already hold the caller's messages, so that only
  // these get the path in front and "(ignored)" behind.
  std::vector<std::string> found;
  ApplySettingsText(text.str(), c, found);
  for (const std::string& p : found) {
    std::string line = path;
    line += ' ';
    line += p;
    line += " (ignored)";
    problems.push_back(std::move(line));
  }
}

bool SaveSettings(const std::string& path, const Comforts& c, std::string& error,
                  const std::function<void()>& before_rename) {
  if (path.empty()) {
    error = "no place for the settings file (neither XDG_CONFIG_HOME nor HOME is set)";
    return false;
  }
  const std::string folder = Folder(path);
  if (!MakeFolders(folder, error)) return false;
  // mkstemp needs the six X's at the end and overwrites them in place, so temp then holds the real
  // name for rename and unlink. Being in the same folder keeps the rename within one file system.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = "cannot write in " + folder + ": " + std::strerror(errno);
    return false;
  }
  // The data must be on the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  const bool written = WriteAll(fd, SettingsText(c)) && fsync(fd) == 0;
  // close may change errno, so the reason for a failed write is kept first.
  const int saved_errno = errno;
  // close stands first in the test so that it runs whether or not the write succeeded; its own
  // failure also counts as a failed save.
  if (close(fd) != 0 || !written) {
    error = "cannot write " + temp + ": " + std::strerror(written ? errno : saved_errno);
    unlink(temp.c_str());
    return false;
  }
  if (before_rename) before_rename();
  if (rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // The new file is already in place by now, so failing to open or flush the folder does not turn
  // the result into false.
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace zubs

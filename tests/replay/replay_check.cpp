// Compares a replay's output with its expected files: the event log line by line, and
// every snapshot decoded, pixel by pixel. A mismatching snapshot gets NAME-DIFF.png beside
// it, the differing pixels in white on a dimmed copy of the expected image.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "png/png_writer.h"

namespace fs = std::filesystem;

namespace {

// ok tells only whether the file opened, so an empty file is a valid log of no lines. A missing
// newline at the end makes no difference, but a carriage return stays in its line and counts.
std::vector<std::string> Lines(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives 1 however many lines differ, so the log adds at most one failure to main's count. Lines
// are paired by position: one inserted line can make all those after it differ.
int CompareLogs(const fs::path& expected, const fs::path& actual) {
  bool ok_e = false, ok_a = false;
  const auto e = Lines(expected, ok_e), a = Lines(actual, ok_a);
  if (!ok_e || !ok_a) {
    std::fprintf(stderr, "cannot read %s\n", (!ok_e ? expected : actual).c_str());
    return 1;
  }
  int differences = 0;
  // Runs to the end of the longer log: 10 lines against 12 give two differences, shown against
  // "(end of log)".
  for (size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    const std::string* le = i < e.size() ? &e[i] : nullptr;
    const std::string* la = i < a.size() ? &a[i] : nullptr;
    if (le && la && *le == *la) continue;
    // Only the first five are printed, but the counting goes on for the total below.
    if (++differences <= 5) {
      std::fprintf(stderr, "log line %zu differs:\n  expected: %s\n  actual:   %s\n", i + 1,
                   le ? le->c_str() : "(end of log)", la ? la->c_str() : "(end of log)");
    }
  }
  if (differences > 5) std::fprintf(stderr, "... %d log lines differ in all\n", differences);
  return differences ? 1 : 0;
}

int CompareImage(const fs::path& expected, const fs::path& actual, const fs::path& diff_path) {
  std::vector<uint32_t> e, a;
  int ew = 0, eh = 0, aw = 0, ah = 0;
  std::string error;
  if (!zubs::ReadPng(expected.string(), e, ew, eh, &error) ||
      !zubs::ReadPng(actual.string(), a, aw, ah, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Must come before the loop, which uses the expected image's indices on both.
  if (ew != aw || eh != ah) {
    std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", actual.filename().c_str(), aw, ah, ew, eh);
    return 1;
  }
  size_t count = 0, first = 0;
  std::vector<uint32_t> diff(e.size());
  for (size_t i = 0; i < e.size(); ++i) {
    const bool same = e[i] == a[i];
    if (!same && count++ == 0) first = i;
    // Shifting by 2 quarters each colour channel, and the mask clears the bits that slid in from
    // the channel above: ff8040 becomes 3f2010. No dimmed channel exceeds 3f, so white stands out.
    diff[i] = same ? ((e[i] >> 2) & 0x3f3f3f) : 0xffffff;
  }
  if (count == 0) return 0;
  // The index is turned into column and row: at width 320, pixel 1000 is at (40,3).
  std::fprintf(stderr, "%s: %zu pixels differ, the first at (%zu,%zu): %06x, expected %06x; see %s\n",
               actual.filename().c_str(), count, first % ew, first / ew, a[first], e[first],
               diff_path.c_str());
  zubs::WritePng(diff_path.string(), diff.data(), ew, eh, 1, &error);
  return 1;
}

}  // namespace

// Exits with 0 when everything matches, 1 on any difference and 2 on wrong usage.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zubs-replay-check EXPECTED_DIR ACTUAL_DIR\n", stderr);
    return 2;
  }
  const fs::path expected = argv[1], actual = argv[2];
  int failures = CompareLogs(expected / "log.txt", actual / "log.txt");
  std::set<std::string> expected_snaps;
  std::error_code ec;
  // With ec, a missing folder gives an empty loop instead of an exception; its unreadable log.txt
  // has already counted as a failure.
  for (const auto& entry : fs::directory_iterator(expected, ec)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = entry.path().stem().string();
    expected_snaps.insert(name);
    const fs::path got = actual / (name + ".png");
    if (!fs::exists(got)) {
      std::fprintf(stderr, "%s: no such snapshot was taken\n", got.c_str());
      ++failures;
      continue;
    }
    failures += CompareImage(entry.path(), got, actual / (name + "-DIFF.png"));
  }
  // The other direction: snapshots taken that nobody expected. The DIFF images lie in this same
  // folder, written by the loop above or left from an earlier run, and are passed over.
  for (const auto& entry : fs::directory_iterator(actual, ec)) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".png" && name.find("-DIFF") == std::string::npos &&
        !expected_snaps.count(name)) {
      std::fprintf(stderr, "%s: no expected image for this snapshot\n", entry.path().c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}

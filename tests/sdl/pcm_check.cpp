// Checks a captured raw sound file (signed 16-bit mono) against the speaker entries that
// should have sounded: every edge at floor(units * rate / 400) from the first tone sample,
// silence exactly silent, and each tone's frequency from its rising edges.
//
// usage: pcm_check FILE RATE FREQ:UNITS...   (FREQ 0 is a silent entry)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Entry {
  int frequency = 0;
  uint64_t units = 0;
};

bool ReadFile(const char* path, std::vector<int16_t>& samples) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  unsigned char buf[2];
  while (std::fread(buf, 1, 2, f) == 2) samples.push_back(static_cast<int16_t>(buf[0] | (buf[1] << 8)));
  std::fclose(f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: pcm_check FILE RATE FREQ:UNITS...\n");
    return 2;
  }
  std::vector<int16_t> s;
  if (!ReadFile(argv[1], s)) {
    std::fprintf(stderr, "pcm_check: cannot read %s\n", argv[1]);
    return 2;
  }
  const int rate = std::atoi(argv[2]);
  std::vector<Entry> entries;
  for (int i = 3; i < argc; ++i) {
    Entry e;
    unsigned long units = 0;
    if (std::sscanf(argv[i], "%d:%lu", &e.frequency, &units) != 2 || rate <= 0) {
      std::fprintf(stderr, "pcm_check: bad entry '%s'\n", argv[i]);
      return 2;
    }
    e.units = units;
    entries.push_back(e);
  }
  size_t origin = 0;
  while (origin < s.size() && s[origin] == 0) ++origin;
  if (origin == s.size()) {
    std::printf("FAIL: the file (%zu samples) is silent\n", s.size());
    return 1;
  }
  std::printf("%zu samples, first tone sample at %zu\n", s.size(), origin);
  int failures = 0;
  uint64_t units = 0;
  size_t begin = origin;
  for (size_t n = 0; n < entries.size(); ++n) {
    const Entry& e = entries[n];
    units += e.units;
    const size_t end = origin + static_cast<size_t>(units * static_cast<uint64_t>(rate) / 400);
    if (end > s.size()) {
      std::printf("FAIL: entry %zu ends at %zu, past the end of the file\n", n, end);
      return 1;
    }
    // Wrong samples inside the entry: zeros in a tone, anything in a silence.
    size_t wrong = 0, first_wrong = 0;
    for (size_t i = begin; i < end; ++i) {
      if ((e.frequency != 0) != (s[i] != 0)) {
        if (wrong++ == 0) first_wrong = i;
      }
    }
    std::string measured = "-";
    bool ok = wrong == 0;
    if (e.frequency != 0) {
      // Rising edges: the sign turns from negative to positive.
      std::vector<size_t> rises;
      for (size_t i = begin + 1; i < end; ++i)
        if (s[i - 1] < 0 && s[i] > 0) rises.push_back(i);
      if (rises.size() >= 2) {
        const double period = static_cast<double>(rises.back() - rises.front()) / (rises.size() - 1);
        const double hz = rate / period;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f Hz (%zu rising edges)", hz, rises.size());
        measured = buf;
        if (std::fabs(hz - e.frequency) > e.frequency * 0.005) ok = false;
      } else {
        ok = false;
        measured = "no edges";
      }
    }
    std::printf("%s entry %2zu: %4d Hz x %3lu units, samples %zu..%zu: %s", ok ? "ok  " : "FAIL", n,
                e.frequency, static_cast<unsigned long>(e.units), begin - origin, end - origin,
                measured.c_str());
    if (wrong) std::printf(", %zu wrong samples from %zu", wrong, first_wrong - origin);
    std::printf("\n");
    if (!ok) ++failures;
    begin = end;
  }
  // Nothing may sound after the last entry.
  size_t after = 0;
  for (size_t i = begin; i < s.size(); ++i) after += s[i] != 0;
  if (after) {
    std::printf("FAIL: %zu non-silent samples after the last entry\n", after);
    ++failures;
  }
  std::printf("%s\n", failures ? "FAIL" : "PASS");
  return failures ? 1 : 0;
}

// zubs-progress-bench: what keeping an answer costs. Writes N answers (100,000 by default) one
// at a time into a new store in DIR and prints, in microseconds, the median and 99th percentile
// of the game's side (Keep, which only queues) and of one answer's whole write (Keep until it
// is committed), then the store's size in bytes once it is closed.
//   zubs-progress-bench DIR [N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: zubs-progress-bench DIR [N]\n", stderr);
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/progress.sqlite";
  const int n = argc > 2 ? std::atoi(argv[2]) : 100'000;
  std::string error;
  zubs::store::ForgetStore(path, error);
  using Clock = std::chrono::steady_clock;
  std::vector<double> keep_us, write_us;
  keep_us.reserve(n);
  write_us.reserve(n);
  {
    int64_t at = zubs::store::UtcNowMs() - int64_t{n} * 2000;
    zubs::store::SqliteStore store(
        path, [&at] { return at += 2000; },
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    for (int i = 0; i < n; ++i) {
      zubs::progress::Answer a;
      a.activity = static_cast<zubs::progress::Activity>(1 + i % 8);
      a.asked = static_cast<char>((i % 3 ? 'a' : 'A') + i % 26);
      a.given = std::string(1, static_cast<char>('a' + (i * 7) % 26));
      a.outcome = i % 4 ? zubs::progress::Outcome::Right : zubs::progress::Outcome::Wrong;
      a.seconds = (i % 50) * 0.1;
      const auto t0 = Clock::now();
      store.Keep(a);
      const auto t1 = Clock::now();
      store.Flush();
      const auto t2 = Clock::now();
      keep_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      write_us.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    }
  }
  auto at = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
  };
  uintmax_t size = 0;
  for (const char* end : {"", "-wal", "-shm"}) {
    std::error_code ec;
    const uintmax_t s = std::filesystem::file_size(path + end, ec);
    if (!ec) size += s;
  }
  std::printf(
      "answers %d\nkeep_median_us %.2f\nkeep_p99_us %.2f\nwrite_median_us %.1f\nwrite_p99_us %.1f\nsize_bytes %ju\n",
      n, at(keep_us, 0.5), at(keep_us, 0.99), at(write_us, 0.5), at(write_us, 0.99), size);
  return 0;
}

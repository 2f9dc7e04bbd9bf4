// The SQLite store: what it writes and reads back, its schema and pruning, and the faults it
// must live through: a damaged file, a folder it cannot write, a full disk, two games at once
// and a kill in the middle of a write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/store/sqlite_store.h"
#include "progress/statistics.h"

namespace zubs::store {
namespace {

namespace fs = std::filesystem;
using progress::Answer;

constexpr int64_t kDay1 = 1'799'020'800'000;  // 2027-01-04T00:00:00Z

// The time is left unset: the store stamps each answer from its own clock when it keeps it.
Answer Make(char asked, const std::string& given, progress::Outcome outcome, double seconds = 1.5) {
  Answer a;
  a.activity = progress::Activity::KeyChase;
  a.asked = asked;
  a.given = given;
  a.outcome = outcome;
  a.seconds = seconds;
  return a;
}

// Reads from moment 0, so nothing is left out for its age. A failed read fails the calling test
// but still returns the answers that came before it.
std::vector<Answer> ReadAll(const fs::path& path) {
  std::vector<Answer> out;
  std::string error;
  EXPECT_TRUE(ReadAnswers(
      path, 0, [&](const Answer& a) { out.push_back(a); }, error))
      << error;
  return out;
}

std::string Pragma(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, sql,
        [](void* text, int, char** values, char**) {
          *static_cast<std::string*>(text) += values[0] ? values[0] : "";
          // Anything but 0 would make sqlite3_exec stop at this row.
          return 0;
        },
        &out, nullptr);
  }
  // SQLite can hand out a handle even when opening fails, so it is closed on both paths; closing
  // null does nothing.
  sqlite3_close(db);
  return out;
}

class StoreDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders of tests running at the same time apart.
    root_ = fs::temp_directory_path() / ("zubs-store-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The folder "zubs" is not made here: the store has to make it when it opens.
    path_ = root_ / "zubs" / "progress.sqlite";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A store whose clock starts on kDay1 and moves one second an answer.
  std::unique_ptr<SqliteStore> Open(std::vector<std::string>* said = nullptr, int64_t start = kDay1) {
    // The ticks belong to the fixture, so a second store opened in the same test counts on from
    // where the first stopped and does not repeat its times.
    auto clock = [this, start] { return start + 1000 * ticks_++; };
    return std::make_unique<SqliteStore>(path_.string(), clock, [said](const std::string& line) {
      if (said) said->push_back(line);
    });
  }

  fs::path root_, path_;
  std::atomic<int64_t> ticks_ = 0;
};

TEST_F(StoreDir, KeepsEachAnswerAsGivenWithItsSchema) {
  std::vector<std::string> said;
  const std::vector<Answer> given = {Make('b', "d", progress::Outcome::Wrong, 2.25),
                                     Make('B', "b", progress::Outcome::Right, 0),
                                     Make('e', "code 200", progress::Outcome::Wrong, 61)};
  {
    auto store = Open(&said);
    ASSERT_TRUE(store->open());
    for (const Answer& a : given) store->Keep(a);
  }  // the store writes what waits before it closes
  EXPECT_TRUE(said.empty());
  const std::vector<Answer> back = ReadAll(path_);
  ASSERT_EQ(back.size(), given.size());
  for (size_t i = 0; i < given.size(); ++i) {
    Answer want = given[i];
    // Only the stamp is the store's own, so it is copied over before comparing; all other fields
    // must match exactly.
    want.at_ms = back[i].at_ms;
    EXPECT_EQ(back[i], want) << i;
    EXPECT_GE(back[i].at_ms, kDay1);
  }
  EXPECT_EQ(Pragma(path_, "PRAGMA user_version"), "1");
  EXPECT_EQ(Pragma(path_, "PRAGMA journal_mode"), "wal");
  // The reads a parent makes: since a moment, and the misses of the last 30 days.
  std::vector<Answer> later;
  std::string error;
  // The starting moment is included: from the second answer's stamp on, the second and third come
  // back.
  ASSERT_TRUE(ReadAnswers(
      path_, back[1].at_ms, [&](const Answer& a) { later.push_back(a); }, error));
  EXPECT_EQ(later.size(), 2u);
  auto store = Open();
  // Counts are by letter from a = 0: the wrong 'b' is at 1, the wrong 'e' at 4. The capital 'B'
  // was answered right, so it adds nothing to index 1.
  const progress::LetterCounts misses = store->RecentMisses();
  EXPECT_EQ(misses[1], 1);
  EXPECT_EQ(misses[4], 1);
  EXPECT_EQ(misses[0], 0);
}

TEST_F(StoreDir, AMissingStoreReadsEmptyAndForgettingDeletesEveryFile) {
  EXPECT_TRUE(ReadAll(path_).empty());
  EXPECT_FALSE(fs::exists(path_));  // reading never makes one
  {
    auto store = Open();
    store->Keep(Make('a', "a", progress::Outcome::Right));
  }
  ASSERT_EQ(ReadAll(path_).size(), 1u);
  std::string error;
  ASSERT_TRUE(ForgetStore(path_.string(), error)) << error;
  // In WAL mode SQLite keeps two more files beside the database, and answers could survive in them
  // if only the main file were deleted.
  for (const char* end : {"", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(path_.string() + end)) << end;
  EXPECT_TRUE(ReadAll(path_).empty());
}

// Measured from kDay1 - kKeptMs, the first two answers fall a few seconds before the limit and 'n'
// about 60 s after it. The shared ticks move the last opening on by only a few seconds, so its
// limit still lies between them.
TEST_F(StoreDir, AnswersOlderThanTwoYearsArePrunedWhenItOpens) {
  {
    auto store = Open(nullptr, kDay1 - progress::kKeptMs - 5000);
    store->Keep(Make('o', "o", progress::Outcome::Right));  // older than two years by then
    store->Keep(Make('p', "p", progress::Outcome::Right));
  }
  {
    auto store = Open(nullptr, kDay1 - progress::kKeptMs + 60'000);
    store->Keep(Make('n', "n", progress::Outcome::Right));  // younger
  }
  auto store = Open(nullptr, kDay1);
  // Closed before the file is read, so that the pruning is finished by then.
  store.reset();
  const std::vector<Answer> left = ReadAll(path_);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].asked, 'n');
}

TEST_F(StoreDir, ADamagedFileIsMovedAsideAndANewStoreStarts) {
  const struct {
    const char* name;
    void (*damage)(const fs::path&);
  } cases[] = {
      {"not a database",
       [](const fs::path& p) { std::ofstream(p) << "these are not the answers you kept\n"; }},
      {"pages overwritten",
       [](const fs::path& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // Page 1, with the file header and the schema, stays whole, so the file still passes for
         // a database and the damage lies deeper. The 3000 bytes end before the next page of 4096.
         f.seekp(4096);  // page 2 from its header on
         const std::string junk(3000, '\xa5');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const auto& c : cases) {
    // Both cases move the file aside under the same dated name, so what the first one left must
    // go.
    fs::remove_all(root_);
    fs::create_directories(path_.parent_path());
    {
      auto store = Open();
      // Enough to fill several pages: the given texts alone take 400 x 20 = 8000 bytes.
      for (int i = 0; i < 400; ++i) store->Keep(Make('a', std::string(20, 'x'), progress::Outcome::Wrong));
    }
    ASSERT_EQ(Pragma(path_, "PRAGMA wal_checkpoint(TRUNCATE)").empty(), false);
    c.damage(path_);
    std::vector<std::string> said;
    {
      auto store = Open(&said);
      EXPECT_TRUE(store->open()) << c.name;
      store->Keep(Make('z', "z", progress::Outcome::Right));
    }
    ASSERT_EQ(said.size(), 1u) << c.name;
    // The date in the name is the day of the store's clock, kDay1.
    const fs::path aside = path_.string() + ".broken-20270104";
    EXPECT_NE(said[0].find(aside.string()), std::string::npos) << said[0];
    EXPECT_TRUE(fs::exists(aside)) << c.name;
    const std::vector<Answer> kept = ReadAll(path_);
    ASSERT_EQ(kept.size(), 1u) << c.name;
    EXPECT_EQ(kept[0].asked, 'z');
  }
}

TEST_F(StoreDir, AFolderThatCannotBeWrittenDropsTheAnswersSayingSoOnce) {
  // A file stands where the folder should be (root writes anywhere, so permissions prove nothing).
  std::ofstream(root_ / "zubs") << "a file, not a folder\n";
  std::vector<std::string> said;
  {
    auto store = Open(&said);
    EXPECT_FALSE(store->open());
    for (int i = 0; i < 50; ++i) store->Keep(Make('a', "a", progress::Outcome::Right));
    store->Flush();
    // With no store to ask, the counts are all zero, the same as for a player who missed nothing.
    EXPECT_TRUE(store->RecentMisses() == progress::LetterCounts{});
  }
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("progress is not kept"), std::string::npos) << said[0];
}

// Runs body in a child process; gives its exit status (or -signal).
int InChild(const std::function<int()>& body) {
  // The child leaves through _exit, so it never runs the test program's own exit handlers or
  // flushes its copied output. An exit with 3 gives 3; a death by SIGKILL gives -9.
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(StoreDir, AFullDiskDropsAnswersSayingSoOnceAndKeepsWhatWasWritten) {
  { Open()->Keep(Make('a', "a", progress::Outcome::Right)); }
  const fs::path said_file = root_ / "said.txt";
  const int status = InChild([&] {
    // The disk is full once the files would grow past 200 KB.
    signal(SIGXFSZ, SIG_IGN);
    // The limit holds for each file. With SIGXFSZ ignored, a write past it fails with an error
    // instead of killing the process. The texts alone come to 3000 x 200 = 600,000 bytes against
    // 204,800.
    const rlimit limit{200 * 1024, 200 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The child's memory is not the parent's, so the messages travel through a file, flushed line
    // by line.
    std::ofstream said(said_file);
    auto store = std::make_unique<SqliteStore>(
        path_.string(), [] { return kDay1; },
        [&](const std::string& line) { said << line << "\n"
                                            << std::flush; });
    for (int i = 0; i < 3000; ++i) store->Keep(Make('f', std::string(200, 'x'), progress::Outcome::Wrong));
    store.reset();
    return 0;  // the game played on
  });
  EXPECT_EQ(status, 0);
  std::ifstream in(said_file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("an answer was not kept"), std::string::npos) << lines[0];
  EXPECT_EQ(Pragma(path_, "PRAGMA integrity_check"), "ok");
  const size_t kept = ReadAll(path_).size();
  // One answer was there before the child ran and 3000 were offered: more than 1 shows that some
  // were written before the limit, fewer than 3001 that some were dropped.
  EXPECT_GT(kept, 1u);
  EXPECT_LT(kept, 3001u);
}

TEST_F(StoreDir, TwoGamesAtOnceBothKeepEveryAnswer) {
  { Open(); }
  constexpr int kEach = 300;
  std::vector<pid_t> children;
  for (const char* who : {"one", "two"}) {
    // The parent has no store open here; a SQLite connection must not be carried across a fork.
    const pid_t pid = fork();
    if (pid == 0) {
      auto store = std::make_unique<SqliteStore>(
          path_.string(), [] { return kDay1; },
          [](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            _exit(3);  // nothing may be dropped
          });
      for (int i = 0; i < kEach; ++i)
        store->Keep(Make('a', std::string(who) + "-" + std::to_string(i), progress::Outcome::Right));
      // _exit runs no destructors, so the store is closed by hand or the answers still waiting
      // would be lost.
      store.reset();
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::set<std::string> givens;
  const std::vector<Answer> all = ReadAll(path_);
  for (const Answer& a : all) givens.insert(a.given);
  EXPECT_EQ(all.size(), 2u * kEach);
  EXPECT_EQ(givens.size(), 2u * kEach);  // none doubled
}

TEST_F(StoreDir, AKillWhileWritingLeavesASoundStoreWithEveryCommittedAnswer) {
  { Open(); }
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    SqliteStore store(
        path_.string(), [] { return kDay1; }, [](const std::string&) {});
    // Each report goes into the pipe as one whole int64_t, and the parent takes the latest as the
    // total committed so far.
    store.SetOnWritten([&](int64_t written) {
      if (write(pipe_fds[1], &written, sizeof written) != sizeof written) _exit(4);
    });
    // Has no end of its own; only the parent's kill stops it.
    for (int i = 0;; ++i) {
      store.Keep(Make('k', std::to_string(i), progress::Outcome::Wrong));
      if (i % 64 == 63) store.Flush();
    }
  }
  // While the parent held a write end, the last reading loop would never see the end of the pipe
  // and would hang.
  close(pipe_fds[1]);
  int64_t committed = 0;
  while (committed < 500) ASSERT_EQ(read(pipe_fds[0], &committed, sizeof committed), sizeof committed);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Whatever was reported committed before the kill, and anything reported after it.
  for (int64_t more = 0; read(pipe_fds[0], &more, sizeof more) == sizeof more;) committed = more;
  close(pipe_fds[0]);
  EXPECT_EQ(Pragma(path_, "PRAGMA integrity_check"), "ok");
  const std::vector<Answer> kept = ReadAll(path_);
  // More may be kept than reported: the kill can fall between a commit and its report.
  EXPECT_GE(static_cast<int64_t>(kept.size()), committed);
  // The texts count up from 0, so this also shows that no answer is missing in the middle or out
  // of order.
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].given, std::to_string(i));
}

}  // namespace
}  // namespace zubs::store

// The progress store of the desktop and of zubs-replay: one SQLite database file in WAL mode,
// one transaction per answer, written by a thread of its own so that an answer never waits
// for the disk. Its schema is in docs/PROGRESS.md.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "progress/answer.h"

struct sqlite3;

namespace zubs::store {

// The schema's version, kept in PRAGMA user_version.
constexpr int kSchemaVersion = 1;

// $XDG_STATE_HOME/zubs/progress.sqlite (~/.local/state/zubs/ when unset, or when relative);
// "" when neither gives a place.
std::string ProgressStorePath();

class SqliteStore : public progress::AnswerSink {
 public:
  // UTC milliseconds since 1970, the time an answer is stamped with.
  using Clock = std::function<int64_t()>;
  // Gets each problem in one line: a damaged file moved aside, the first answer that could not
  // be written.
  using Say = std::function<void(const std::string&)>;

  // Opens the store at path, making its folder and file when missing, and prunes answers older
  // than two years. A file that is not a sound store is moved aside as
  // path.broken-YYYYMMDD and a new one started. A store that cannot be opened at all drops
  // every answer (said once); the game plays on either way.
  SqliteStore(std::string path, Clock clock, Say say);
  // Writes every answer still waiting, then closes.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Stamps the answer with the clock and hands it to the writer; never waits for the disk.
  void Keep(const progress::Answer& answer) override;
  progress::LetterCounts RecentMisses() override;
  // Waits until every answer kept so far is written or dropped.
  void Flush();
  // Runs after each answer is committed (tests: what was committed before a kill).
  void SetOnWritten(std::function<void(int64_t written)> on_written) { on_written_ = std::move(on_written); }
  bool open() const { return db_ != nullptr; }

 private:
  void Writer();
  bool Write(const progress::Answer& a);

  std::string path_;
  Clock clock_;
  Say say_;
  sqlite3* db_ = nullptr;
  std::mutex db_mutex_;
  bool reported_ = false;

  std::mutex queue_mutex_;
  std::condition_variable queue_changed_;
  std::deque<progress::Answer> queue_;
  size_t writing_ = 0;  // answers taken off the queue and not yet done
  bool stop_ = false;
  int64_t written_ = 0;
  std::function<void(int64_t)> on_written_;
  std::thread writer_;
};

// Reads the store at path without changing it: every answer at or after since_ms, in time
// order. A missing file is an empty store. False, with a one-line reason, when it cannot be read.
bool ReadAnswers(const std::string& path, int64_t since_ms,
                 const std::function<void(const progress::Answer&)>& each, std::string& error);
// Deletes the store at path with its WAL and shared-memory files (Forget all progress). False
// with a one-line reason when one of them stays.
bool ForgetStore(const std::string& path, std::string& error);
// The wall clock in UTC milliseconds.
int64_t UtcNowMs();

}  // namespace zubs::store

// The SQLite progress store.
#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "progress/statistics.h"

namespace zubs::store {

namespace {

// How long SQLite keeps retrying a locked database before it gives up with SQLITE_BUSY; both the
// store's own connection and the one in ReadAnswers use it.
constexpr int kBusyTimeoutMs = 2000;

// The schema of version 1 (docs/PROGRESS.md).
constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS answer ("
    " id INTEGER PRIMARY KEY,"
    " at_ms INTEGER NOT NULL,"
    " activity INTEGER NOT NULL CHECK (activity BETWEEN 1 AND 8),"
    " asked TEXT NOT NULL,"
    " given TEXT NOT NULL,"
    " outcome INTEGER NOT NULL CHECK (outcome BETWEEN 0 AND 2),"
    " seconds REAL NOT NULL);"
    "CREATE INDEX IF NOT EXISTS answer_at ON answer (at_ms);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

bool Damaged(int rc) {
  // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
  // and 779 & 0xff is 11, SQLITE_CORRUPT.
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// mkdir -p of the file's folder, each new folder private to the user.
bool MakeFolderOf(const std::string& path, std::string& error) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  const std::string folder = path.substr(0, slash);
  size_t pos = 0;
  // Each pass makes one level more: for the folder /a/b the first finds the slash at 2 and makes
  // /a, the second finds none, makes /a/b and ends the loop. A level that exists already gives
  // EEXIST and is passed over.
  while (pos != std::string::npos) {
    const size_t next = folder.find('/', pos + 1);
    const std::string so_far = folder.substr(0, next);
    pos = next;
    if (so_far.empty()) continue;
    if (mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make folder " + so_far + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// One integer or text answer of a single-row statement; false when the statement fails.
bool Ask(sqlite3* db, const char* sql, std::string& out, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      // SQLite converts an integer column to text here, which is why user_version comes back as a
      // string. The text belongs to the statement, so it is copied before the finalize.
      const unsigned char* text = sqlite3_column_text(st, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_OK;
}

enum class Opened { Ok, Damaged, Failed };

// Opens the file, checks it, makes the schema when new and prunes; db is left open only on Ok.
Opened OpenStore(const std::string& path, int64_t now_ms, sqlite3*& db, std::string& error) {
  db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The message is read before the close because it belongs to the connection. SQLite usually
  // gives a handle even when opening fails, and that one has to be closed too; without a handle
  // the text comes from the code alone.
  auto fail = [&](Opened how) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    db = nullptr;
    return how;
  };
  if (rc != SQLITE_OK) return fail(Damaged(rc) ? Opened::Damaged : Opened::Failed);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::string value;
  // A commit in WAL mode with synchronous=NORMAL survives the program being killed; only a
  // power cut can take the last few answers.
  if (!Ask(db, "PRAGMA journal_mode = WAL", value, rc) ||
      (rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(Damaged(rc) ? Opened::Damaged : Opened::Failed);
  // Opening hardly reads the file, so damage may first show in the statements after it. The check
  // can fail in two ways: the statement itself fails, or it runs and its first row names a problem
  // instead of "ok".
  if (!Ask(db, "PRAGMA quick_check", value, rc)) return fail(Damaged(rc) ? Opened::Damaged : Opened::Failed);
  if (value != "ok") {
    error = "quick_check: " + value;
    sqlite3_close(db);
    db = nullptr;
    return Opened::Damaged;
  }
  if (!Ask(db, "PRAGMA user_version", value, rc)) return fail(Damaged(rc) ? Opened::Damaged : Opened::Failed);
  const int version = std::atoi(value.c_str());
  // Failed rather than Damaged, since the constructor moves a damaged file aside and starts a new
  // one, and a newer store must stay in place.
  if (version > kSchemaVersion) {
    error = "made by a newer zubs (schema " + value + "); it is left as it is";
    sqlite3_close(db);
    db = nullptr;
    return Opened::Failed;
  }
  // A new file reports version 0, so 0 < 1 runs the schema; a file already at 1 skips it.
  if (version < kSchemaVersion && (rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(Damaged(rc) ? Opened::Damaged : Opened::Failed);
  }
  sqlite3_stmt* prune = nullptr;
  if (sqlite3_prepare_v2(db, "DELETE FROM answer WHERE at_ms < ?", -1, &prune, nullptr) == SQLITE_OK) {
    // The cutoff is strict: an answer stamped exactly kKeptMs ago stays.
    sqlite3_bind_int64(prune, 1, now_ms - progress::kKeptMs);
    rc = sqlite3_step(prune);
  }
  sqlite3_finalize(prune);
  // A prune that fails (a full disk, a busy store) waits for the next start.
  return Opened::Ok;
}

// The column numbers follow the SELECT in ReadAnswers, so the two must change together. Columns
// count from 0, while bound parameters count from 1.
progress::Answer AnswerOfRow(sqlite3_stmt* st) {
  progress::Answer a;
  a.at_ms = sqlite3_column_int64(st, 0);
  a.activity = static_cast<progress::Activity>(sqlite3_column_int(st, 1));
  const unsigned char* asked = sqlite3_column_text(st, 2);
  a.asked = asked && asked[0] ? static_cast<char>(asked[0]) : '?';
  const unsigned char* given = sqlite3_column_text(st, 3);
  a.given = given ? reinterpret_cast<const char*>(given) : "";
  a.outcome = static_cast<progress::Outcome>(sqlite3_column_int(st, 4));
  a.seconds = sqlite3_column_double(st, 5);
  return a;
}

}  // namespace

std::string ProgressStorePath() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zubs/progress.sqlite";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/state/zubs/progress.sqlite";
  return "";
}

int64_t UtcNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

SqliteStore::SqliteStore(std::string path, Clock clock, Say say)
    : path_(std::move(path)), clock_(std::move(clock)), say_(std::move(say)) {
  std::string error;
  if (path_.empty()) {
    error = "no place for it (neither XDG_STATE_HOME nor HOME is set)";
  } else if (MakeFolderOf(path_, error)) {
    Opened opened = OpenStore(path_, clock_(), db_, error);
    if (opened == Opened::Damaged) {
      // Kept for whoever wants to look at it; the child plays on with a new store.
      const std::string day = progress::UtcText(clock_());
      // Takes the digits of the date and leaves out the separators: 2031-04-09 becomes 20310409.
      const std::string base = path_ + ".broken-" + day.substr(0, 4) + day.substr(5, 2) + day.substr(8, 2);
      std::string aside = base;
      // A second damaged file on the same day gets -2, the next -3, so an earlier one is not
      // overwritten.
      for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
      if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        // SQLite finds the log by the database's name, so it moves along under the matching name;
        // left behind, it would lie beside the new database. The shared-memory file is only an
        // index of the log and can be rebuilt.
        std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
        std::remove((path_ + "-shm").c_str());
        say_("progress store " + path_ + " was damaged (" + error + "); moved aside as " + aside +
             ", a new one is started");
        opened = OpenStore(path_, clock_(), db_, error);
      } else {
        error += std::string("; cannot move it aside: ") + std::strerror(errno);
      }
    }
  }
  if (!db_) {
    say_("progress is not kept: " + path_ + ": " + error);
    reported_ = true;
  }
  // Started last, once db_ and reported_ are settled. It runs even without a database, so that the
  // queue still empties and Flush can return.
  writer_ = std::thread([this] { Writer(); });
}

SqliteStore::~SqliteStore() {
  {
    // Setting stop_ under the lock keeps the writer from missing it between testing its condition
    // and going to sleep.
    const std::lock_guard lock(queue_mutex_);
    stop_ = true;
  }
  queue_changed_.notify_all();
  // The join comes before the close because the writer uses db_ until its queue is empty.
  writer_.join();
  sqlite3_close(db_);
}

void SqliteStore::Keep(const progress::Answer& answer) {
  progress::Answer a = answer;
  a.at_ms = clock_();
  {
    const std::lock_guard lock(queue_mutex_);
    queue_.push_back(std::move(a));
  }
  queue_changed_.notify_one();
}

void SqliteStore::Flush() {
  std::unique_lock lock(queue_mutex_);
  // An empty queue is not enough: Writer takes an answer off before writing it, and writing_
  // covers that gap.
  queue_changed_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
}

void SqliteStore::Writer() {
  std::unique_lock lock(queue_mutex_);
  for (;;) {
    queue_changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Tests the queue and not stop_, so a stop with three answers waiting still writes all three.
    if (queue_.empty()) return;  // stopping, with everything written
    const progress::Answer a = std::move(queue_.front());
    queue_.pop_front();
    ++writing_;
    // The lock is released during the write, so that Keep can queue more answers meanwhile.
    lock.unlock();
    const bool written = Write(a);
    lock.lock();
    --writing_;
    if (written) {
      ++written_;
      // Runs on the writer's thread with queue_mutex_ held, so the callback must not call Keep or
      // Flush, which take the same mutex.
      if (on_written_) on_written_(written_);
    }
    queue_changed_.notify_all();
  }
}

bool SqliteStore::Write(const progress::Answer& a) {
  // Shares the connection with RecentMisses, one at a time; it also guards reported_ here.
  const std::lock_guard lock(db_mutex_);
  if (!db_) return false;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(
      db_, "INSERT INTO answer (at_ms, activity, asked, given, outcome, seconds) VALUES (?, ?, ?, ?, ?, ?)",
      -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    const char asked[2] = {a.asked, '\0'};
    sqlite3_bind_int64(st, 1, a.at_ms);
    sqlite3_bind_int(st, 2, static_cast<int>(a.activity));
    sqlite3_bind_text(st, 3, asked, 1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, a.given.data(), static_cast<int>(a.given.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 5, static_cast<int>(a.outcome));
    sqlite3_bind_double(st, 6, a.seconds);
    rc = sqlite3_step(st);
  }
  sqlite3_finalize(st);
  // With no transaction open, the INSERT commits by itself, so SQLITE_DONE means that the answer
  // is committed.
  if (rc == SQLITE_DONE) return true;
  // The answer is dropped; the game plays on. Said once, however many follow it.
  if (!reported_) say_("progress: an answer was not kept: " + path_ + ": " + sqlite3_errmsg(db_));
  reported_ = true;
  return false;
}

// Counts only what is in the table; answers still in the queue are not included. Without a
// database, or when the query cannot be prepared, the counts are all zero.
progress::LetterCounts SqliteStore::RecentMisses() {
  progress::LetterCounts misses{};
  const std::lock_guard lock(db_mutex_);
  if (!db_) return misses;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT asked, count(*) FROM answer WHERE outcome = 2 AND at_ms > ? GROUP BY asked",
                         -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_int64(st, 1, clock_() - progress::kRecentDays * progress::kDayMs);
    while (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* asked = sqlite3_column_text(st, 0);
      // The index counts from 1 and 0 means no letter, hence letter - 1. Adding, not assigning,
      // lets groups that share an index sum up.
      if (const int letter = asked ? progress::LetterIndexOf(static_cast<char>(asked[0])) : 0)
        misses[letter - 1] += sqlite3_column_int(st, 1);
    }
  }
  sqlite3_finalize(st);
  return misses;
}

bool ReadAnswers(const std::string& path, int64_t since_ms,
                 const std::function<void(const progress::Answer&)>& each, std::string& error) {
  if (path.empty() || !Exists(path)) return true;
  sqlite3* db = nullptr;
  // Without the create flag, a file that vanishes after the check above is an error and is not
  // made anew.
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    rc = sqlite3_prepare_v2(
        db,
        "SELECT at_ms, activity, asked, given, outcome, seconds FROM answer WHERE at_ms >= ? "
        "ORDER BY at_ms, id",
        -1, &st, nullptr);
  }
  if (rc == SQLITE_OK) {
    sqlite3_bind_int64(st, 1, since_ms);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) each(AnswerOfRow(st));
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // When a read fails midway, each has already received the earlier rows, so a caller must not
  // take them for the whole.
  if (rc != SQLITE_OK) error = path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rc == SQLITE_OK;
}

bool ForgetStore(const std::string& path, std::string& error) {
  for (const char* end : {"", "-wal", "-shm", "-journal"}) {
    const std::string file = path + end;
    // A file that is not there counts as deleted, as the side files often are after an orderly
    // close. The first real failure stops the loop and leaves the remaining files.
    if (std::remove(file.c_str()) != 0 && errno != ENOENT) {
      error = "cannot delete " + file + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace zubs::store

// What a parent is shown, worked out from the answers: per letter and case the right and
// wrong answers of the last 30 days (and of all time), the letters missed most, the
// confusions seen most and the minutes played on each of the last 14 days.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/answer.h"

namespace zubs::progress {

constexpr int64_t kDayMs = 86'400'000;
constexpr int kRecentDays = 30;            // the window of the bars, the misses and the confusions
constexpr int kPlayedDays = 14;            // the days of the minutes played
constexpr int64_t kKeptMs = 731 * kDayMs;  // answers older than two years are pruned
// The longest gap between two answers still counted as play (a longer one is a break).
constexpr int64_t kPlayGapMs = 120'000;

// Index 0..25 for the capitals A..Z, 26..51 for the small letters; -1 for no letter.
int CaseIndex(char letter);
char CaseLetter(int index);

struct Tally {
  int right = 0, wrong = 0, looked = 0;
  int answers() const { return right + wrong; }
};

struct Confusion {
  char asked;  // as asked
  char given;  // the letter given, in the case asked
  int times;
};

struct Summary {
  std::array<Tally, 52> recent{};                 // the last 30 days
  std::array<Tally, 52> all{};                    // every answer kept
  std::vector<std::pair<char, int>> most_missed;  // at most 5, most first, only letters missed
  std::vector<Confusion> confusions;              // at most 3, most first
  std::array<double, kPlayedDays> minutes{};      // [kPlayedDays - 1] is today
  std::array<int, kPlayedDays> day_of_month{};    // the local date of each of those days
  int64_t answers = 0;
  int64_t first_ms = 0, last_ms = 0;  // of every answer kept (0 with none)
};

// Works a summary out from answers given in time order. now_ms: the moment the summary is for;
// utc_offset_s: the local time's offset from UTC, which decides where a day begins.
class Summariser {
 public:
  Summariser(int64_t now_ms, int utc_offset_s);
  void Add(const Answer& a);
  Summary Finish();

 private:
  int64_t now_ms_;
  int64_t offset_ms_;
  int64_t today_;
  Summary s_;
  std::vector<std::array<int, 52>> confused_;  // per asked letter, per given letter
  int64_t previous_ms_ = -1;
};

// "2026-12-31T22:15:16.123Z".
std::string UtcText(int64_t ms);
// "2027-01-04" as UTC milliseconds at the start of that day; false for anything else.
bool ParseUtcDay(const std::string& text, int64_t& day_ms);
// The parent's table (zubs --progress): a line per letter, capital and small, with the last 30
// days' right and wrong answers and every answer's, then the letters missed most, the
// confusions and the minutes of each day.
std::string SummaryTable(const Summary& s);
// The CSV header line and one answer's line (each with its "\n").
std::string CsvHeader();
std::string CsvLine(const Answer& a);

}  // namespace zubs::progress

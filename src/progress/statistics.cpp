// The parents' figures, from the answers in time order.
#include "progress/statistics.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace zubs::progress {

namespace {

// Folds answers in time order into tallies, confusions and daily minutes, and writes summaries and
// answers as text. Add runs once per answer and depends on the answer before it; Finish then ranks
// what was gathered and dates the days. A local day is the UTC time plus the offset, divided by a
// day's milliseconds and rounded down.
int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division drops the fraction towards zero, so one is taken off when a remainder is left and
  // the signs differ: -1 over a day gives -1, not 0.
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  // Counting starts at 1 March of year 0, which puts a leap day at the very end of its counted
  // year. Day 0 becomes 719468: era 4, year 369 of it, day 306, which comes out as 1970-01-01.
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 0 is March; 10 and 11 are January and February, which belong to the next civil year, hence
  // the 1 added below.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// A civil date to days since 1970-01-01.
int64_t DaysFromCivil(int y, int m, int d) {
  // The inverse of CivilFromDays, so January and February count with the year before.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string CsvField(const std::string& s) {
  // A quote inside is doubled, so a lone quote key becomes four quotes.
  if (s.find_first_of(",\"\n ") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int CaseIndex(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return 26 + letter - 'a';
  return -1;
}

char CaseLetter(int index) {
  return static_cast<char>(index < 26 ? 'A' + index : 'a' + index - 26);
}

Summariser::Summariser(int64_t now_ms, int utc_offset_s)
    : now_ms_(now_ms),
      offset_ms_(int64_t{utc_offset_s} * 1000),
      today_(FloorDiv(now_ms + offset_ms_, kDayMs)),
      confused_(52) {
  for (auto& row : confused_) row.fill(0);
}

void Summariser::Add(const Answer& a) {
  const int index = CaseIndex(a.asked);
  // An answer with no letter asked leaves everything untouched, the play time's previous moment
  // included.
  if (index < 0) return;
  if (s_.answers == 0) s_.first_ms = a.at_ms;
  ++s_.answers;
  s_.last_ms = a.at_ms;
  // An answer exactly 30 days old is outside the window and one at now_ms_ is inside; a later one
  // counts only in the all-time tally.
  const bool recent = a.at_ms > now_ms_ - kRecentDays * kDayMs && a.at_ms <= now_ms_;
  for (Tally* t : {&s_.all[index], recent ? &s_.recent[index] : nullptr}) {
    if (!t) continue;
    if (a.outcome == Outcome::Right) ++t->right;
    if (a.outcome == Outcome::Wrong) ++t->wrong;
    if (a.outcome == Outcome::Looked) ++t->looked;
  }
  if (recent && a.outcome == Outcome::Wrong) {
    // Only a different letter is a confusion, whatever its case. The column takes the case asked:
    // 'b' asked and "D" given lands in 26 + 4 - 1 = 29, 'd'.
    if (const int given = LetterIndexOf(a.given); given != 0 && given != LetterIndexOf(a.asked))
      ++confused_[index][(index < 26 ? 0 : 26) + given - 1];
  }
  // Play time: each answer adds the gap since the one before it, up to two minutes (a longer
  // gap was a break); the first after a break adds its own seconds, up to the same.
  const int64_t day = FloorDiv(a.at_ms + offset_ms_, kDayMs);
  const int64_t back = today_ - day;
  // back is 0 for today and 13 for the oldest day kept; a day after today is negative and left
  // out.
  if (back >= 0 && back < kPlayedDays) {
    const int64_t gap = previous_ms_ < 0 ? kPlayGapMs + 1 : a.at_ms - previous_ms_;
    // A gap across midnight is credited to neither day: the new day's first answer adds its own
    // seconds instead.
    const bool same_day = previous_ms_ >= 0 && FloorDiv(previous_ms_ + offset_ms_, kDayMs) == day;
    const double played_ms = same_day && gap >= 0 && gap <= kPlayGapMs
                                 ? static_cast<double>(gap)
                                 : std::min(a.seconds * 1000.0, static_cast<double>(kPlayGapMs));
    s_.minutes[kPlayedDays - 1 - back] += played_ms / 60000.0;
  }
  // Set for answers older than the 14 days too, so that the next gap is measured from the real
  // predecessor.
  previous_ms_ = a.at_ms;
}

Summary Summariser::Finish() {
  for (int i = 0; i < kPlayedDays; ++i) {
    int y = 0, m = 0, d = 0;
    CivilFromDays(today_ - (kPlayedDays - 1 - i), y, m, d);
    s_.day_of_month[i] = d;
  }
  std::vector<std::pair<char, int>> missed;
  for (int i = 0; i < 52; ++i)
    if (s_.recent[i].wrong > 0) missed.emplace_back(CaseLetter(i), s_.recent[i].wrong);
  // Stable, so equal counts stay in index order, capitals before small letters, and the cut to
  // five is the same each time.
  std::stable_sort(missed.begin(), missed.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (missed.size() > 5) missed.resize(5);
  s_.most_missed = missed;
  std::vector<Confusion> confusions;
  for (int i = 0; i < 52; ++i)
    for (int j = 0; j < 52; ++j)
      if (confused_[i][j] > 0) confusions.push_back({CaseLetter(i), CaseLetter(j), confused_[i][j]});
  std::stable_sort(confusions.begin(), confusions.end(),
                   [](const Confusion& a, const Confusion& b) { return a.times > b.times; });
  if (confusions.size() > 3) confusions.resize(3);
  s_.confusions = confusions;
  return s_;
}

std::string UtcText(int64_t ms) {
  const int64_t days = FloorDiv(ms, kDayMs);
  // Never negative, because the day was rounded down; the clock fields below rely on it.
  const int64_t in_day = ms - days * kDayMs;
  int y = 0, mo = 0, d = 0;
  CivilFromDays(days, y, mo, d);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", y, mo, d,
                static_cast<int>(in_day / 3'600'000), static_cast<int>(in_day / 60'000 % 60),
                static_cast<int>(in_day / 1000 % 60), static_cast<int>(in_day % 1000));
  return text;
}

bool ParseUtcDay(const std::string& text, int64_t& day_ms) {
  int y = 0, m = 0, d = 0;
  char end = 0;
  // The %c catches anything left after the day: it would make four conversions, and exactly three
  // are accepted.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3 || m < 1 ||
      m > 12 || d < 1 || d > 31)
    return false;
  const int64_t days = DaysFromCivil(y, m, d);
  int back_y = 0, back_m = 0, back_d = 0;
  CivilFromDays(days, back_y, back_m, back_d);
  // A day past the month's end spills into the next month, so 30 February comes back as 2 March
  // and no longer matches.
  if (back_m != m || back_d != d) return false;  // 2027-02-30
  day_ms = days * kDayMs;
  return true;
}

std::string SummaryTable(const Summary& s) {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "%-6s %11s %11s %11s %11s %11s\n", "letter", "right-30d", "wrong-30d",
                "right-all", "wrong-all", "looked-all");
  out += line;
  for (int i = 0; i < 52; ++i) {
    const Tally& r = s.recent[i];
    const Tally& a = s.all[i];
    std::snprintf(line, sizeof line, "%-6c %11d %11d %11d %11d %11d\n", CaseLetter(i), r.right, r.wrong,
                  a.right, a.wrong, a.looked);
    out += line;
  }
  // The joined text is a temporary that lives until the end of this statement, long enough for
  // snprintf to read it.
  std::snprintf(line, sizeof line, "answers kept: %" PRId64 "%s%s%s\n", s.answers, s.answers ? " (" : "",
                s.answers ? (UtcText(s.first_ms) + " to " + UtcText(s.last_ms)).c_str() : "",
                s.answers ? ")" : "");
  out += line;
  out += "missed most (30 days):";
  if (s.most_missed.empty()) out += " none";
  for (const auto& [letter, times] : s.most_missed) {
    std::snprintf(line, sizeof line, " %c %d", letter, times);
    out += line;
  }
  out += "\n";
  for (const Confusion& c : s.confusions) {
    std::snprintf(line, sizeof line, "asked %c, pressed %c: %d time%s\n", c.asked, c.given, c.times,
                  c.times == 1 ? "" : "s");
    out += line;
  }
  out += "minutes played (13 days ago .. today):";
  for (const double m : s.minutes) {
    // Rounded to whole minutes, so a day with 0.4 minutes shows 0.
    std::snprintf(line, sizeof line, " %.0f", m);
    out += line;
  }
  return out + "\n";
}

std::string CsvHeader() {
  return "when_utc,activity,asked,given,outcome,seconds\n";
}

std::string CsvLine(const Answer& a) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", a.seconds);
  // given may be the comma key or hold a space, as "code 200" does, so it goes through CsvField.
  return UtcText(a.at_ms) + "," + ActivityName(a.activity) + "," + std::string(1, a.asked) + "," +
         CsvField(a.given) + "," + OutcomeName(a.outcome) + "," + seconds + "\n";
}

}  // namespace zubs::progress
